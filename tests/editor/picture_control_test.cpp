/*
 * Tests the picture control by what it shows, which parts it paints and which mouse signals it
 * sends. Host puts the control on a green window, so a grab of the window tells picture pixels
 * from those left undrawn. The paint cases settle the control first, empty the spy's record and
 * then report a changed part, so that the record holds the answer to that one call. The mouse
 * cases collect the signals as text and compare their order and positions.
 */
#include "editor/picture_control.h"
#include "tests/support/paint_spy.h"
#include "tests/support/qt_printers.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The blue block covers x 10 to 29 and y 10 to 19. The bottom left pixel is white, which makes
// white the colour left out when the control is transparent.
QImage sample()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 30; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    return picture;
}

// The window is declared before the pointer because the control takes it as its parent; as the
// parent it also deletes the control.
struct Host {
    QWidget background;
    PictureControl* pic;
    Host() : pic(new PictureControl(&background))
    {
        background.resize(100, 100);
        QPalette palette = background.palette();
        palette.setColor(QPalette::Window, QColor(0, 200, 0));
        background.setPalette(palette);
        background.setAutoFillBackground(true);
        // Shown after the control was added, so the control becomes visible along with its parent.
        background.show();
    }
};

TEST(PictureControlTest, SizesItselfToThePictureAndStretchesOnRequest)
{
    Host host;
    // A size that differs from the picture's, so the next check shows that the picture set it.
    host.pic->resize(25, 25);
    host.pic->showCopyOf(sample());
    EXPECT_EQ(host.pic->size(), QSize(40, 30));
    host.pic->setAutoSize(false);
    host.pic->setStretch(true);
    host.pic->resize(80, 60);
    const QImage shown = host.background.grab().toImage();
    // At twice the size a shown pixel stands for the picture pixel at half its position: 21 gives
    // 10, the block's first column and row, and 59,39 gives 29,19, its last ones. 61,41 gives
    // 30,20, just past the block.
    EXPECT_EQ(shown.pixel(21, 21), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(59, 39), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(61, 41), qRgb(255, 255, 255));
}

TEST(PictureControlTest, TransparencyLeavesThePixelsOfTheBottomLeftColourUndrawn)
{
    Host host;
    host.pic->showCopyOf(sample());
    host.pic->setTransparent(true);
    const QImage shown = host.background.grab().toImage();
    EXPECT_EQ(shown.pixel(2, 2), qRgb(0, 200, 0));
    EXPECT_EQ(shown.pixel(15, 15), qRgb(0, 0, 255));
    host.pic->setTransparent(false);
    EXPECT_EQ(host.background.grab().toImage().pixel(2, 2), qRgb(255, 255, 255));
}

// The changed part is in picture pixels, while the painted region is in the control's, so the two
// differ once the picture is stretched.
struct PartCase {
    const char* name;
    bool stretched;
    bool transparent;
    QRect changed;
    QRegion painted; // in the control's own pixels
};

void PrintTo(const PartCase& c, std::ostream* out)
{
    *out << c.name;
}

class PictureControlPartTest : public testing::TestWithParam<PartCase> {};

TEST_P(PictureControlPartTest, AChangedPartIsPaintedAgainWhereItShows)
{
    const PartCase& c = GetParam();
    Host host;
    // Paint events reach a window once it is exposed; without the wait the spy could see the first
    // full paint later.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.background));
    host.pic->showCopyOf(sample());
    if (c.stretched) {
        host.pic->setAutoSize(false);
        host.pic->setStretch(true);
        host.pic->resize(80, 60);
    }
    host.pic->setTransparent(c.transparent);
    PaintSpy spy(host.pic);
    // Throws away what was painted while the control was set up.
    spy.takePainted();
    host.pic->picturePartChanged(c.changed);
    EXPECT_EQ(spy.takePainted(), c.painted);
}

// Stretched, the part 5,6 of 7 by 8 doubles to 10,12 of 14 by 16 and gains one pixel on each side,
// giving 9,11 of 16 by 18. The last part spans rows 25 to 29 from column 0, so it holds the bottom
// left pixel; a new key colour can alter any pixel, hence the full 40 by 30.
INSTANTIATE_TEST_SUITE_P(
    Parts, PictureControlPartTest,
    testing::Values(PartCase{"AtItsOwnSize", false, false, QRect(5, 6, 7, 8), QRegion(5, 6, 7, 8)},
                    PartCase{"StretchedToTwiceItsSize", true, false, QRect(5, 6, 7, 8), QRegion(9, 11, 16, 18)},
                    PartCase{"TransparentAwayFromTheKeyPixel", false, true, QRect(5, 6, 7, 8), QRegion(5, 6, 7, 8)},
                    PartCase{"TransparentWithTheKeyPixel", false, true, QRect(0, 25, 3, 5), QRegion(0, 0, 40, 30)}),
    [](const testing::TestParamInfo<PartCase>& info) { return std::string(info.param.name); });

TEST(PictureControlTest, ADoubleClickArrivesAsPressReleaseDoubleClickPressRelease)
{
    Host host;
    host.pic->showCopyOf(sample());
    QStringList events;
    QObject::connect(host.pic, &PictureControl::mousePressed,
                     [&](Qt::MouseButton, int x, int y) { events << QString("press %1,%2").arg(x).arg(y); });
    QObject::connect(host.pic, &PictureControl::mouseReleased,
                     [&](Qt::MouseButton, int x, int y) { events << QString("release %1,%2").arg(x).arg(y); });
    QObject::connect(host.pic, &PictureControl::doubleClicked, [&] { events << "double"; });
    // The platform sends the second press of a double click as the double click itself.
    QTest::mousePress(host.pic, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseRelease(host.pic, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseDClick(host.pic, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseRelease(host.pic, Qt::LeftButton, {}, QPoint(5, 6));
    // The double click event yields two signals, the double click and then a press, so presses and
    // releases stay paired.
    EXPECT_EQ(events, QStringList({"press 5,6", "release 5,6", "double", "press 5,6", "release 5,6"}));
}

TEST(PictureControlTest, AnyButtonPressesAndAReleaseOutsideKeepsItsPosition)
{
    Host host;
    host.pic->showCopyOf(sample());
    QStringList events;
    QObject::connect(host.pic, &PictureControl::mousePressed,
                     [&](Qt::MouseButton b, int x, int y) { events << QString("press %1 %2,%3").arg(b).arg(x).arg(y); });
    QObject::connect(host.pic, &PictureControl::mouseReleased,
                     [&](Qt::MouseButton, int x, int y) { events << QString("release %1,%2").arg(x).arg(y); });
    QTest::mousePress(host.pic, Qt::RightButton, {}, QPoint(3, 4));
    // The release lies left of and below the 40 by 30 control; its position must arrive as it is,
    // not clamped to the edge.
    QTest::mouseRelease(host.pic, Qt::RightButton, {}, QPoint(-7, 50));
    EXPECT_EQ(events, QStringList({QString("press %1 3,4").arg(Qt::RightButton), "release -7,50"}));
}

} // namespace
