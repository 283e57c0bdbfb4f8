#include "editor/picture_control.h"
#include "tests/support/qt_printers.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

QImage sample()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 30; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    return picture;
}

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
        background.show();
    }
};

TEST(PictureControlTest, SizesItselfToThePictureAndStretchesOnRequest)
{
    Host host;
    host.pic->resize(25, 25);
    host.pic->showCopyOf(sample());
    EXPECT_EQ(host.pic->size(), QSize(40, 30));
    host.pic->setAutoSize(false);
    host.pic->setStretch(true);
    host.pic->resize(80, 60);
    const QImage shown = host.background.grab().toImage();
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
    QTest::mouseRelease(host.pic, Qt::RightButton, {}, QPoint(-7, 50));
    EXPECT_EQ(events, QStringList({QString("press %1 3,4").arg(Qt::RightButton), "release -7,50"}));
}

} // namespace
