/*
 * Tests the picture view at its zoom steps: its size, the mapping between screen and picture, the
 * width of outlines, and how little it paints again after a change. Host sets up a view on a green
 * window with its shapes, picture and pen in place. The repaint tests draw a first state, start a
 * screen copy and a paint spy, empty the spy's record and then make one change. They check both
 * sides of it: the painted region must be small enough, and the screen must still look as if all
 * had been drawn anew. Mouse signals are compared as text at the end.
 */
#include "editor/picture_view.h"
#include "editor/shape_pair.h"
#include "tests/support/paint_spy.h"
#include "tests/support/qt_printers.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The colours carry full alpha because pixel() gives it back for these opaque images; without it
// the comparisons would fail.
constexpr QRgb blue = 0xFF0000FF;
constexpr QRgb red = 0xFFFF0000;
constexpr QRgb white = 0xFFFFFFFF;

// White, with a blue block and a pixel of its own colour at each of a few places.
QImage sample()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 30; ++x)
            picture.setPixel(x, y, blue);
    // The marks sit at 3,2 then 8,6 and so on to 33,26, and no two share a colour. A mapping that
    // is off by one pixel shows at them, where plain white or blue would hide it. Three of them,
    // at 13,10, 18,14 and 23,18, replace blue pixels of the block.
    for (int k = 0; k < 7; ++k)
        picture.setPixel(3 + 5 * k, 2 + 4 * k, qRgb(k, 100 + k, 200 - k));
    return picture;
}

// The view is a child of the window, which deletes it, so pic is a plain pointer. Tests add shapes
// after the view was given the list and rely on it to see them.
struct Host {
    QWidget background;
    PictureView* pic;
    ShapePair shapes;
    Host() : pic(new PictureView(&background))
    {
        background.resize(400, 300);
        QPalette palette = background.palette();
        palette.setColor(QPalette::Window, QColor(0, 200, 0));
        background.setPalette(palette);
        background.setAutoFillBackground(true);
        pic->setShapes(&shapes);
        pic->setPicture(sample());
        // A solid pen, so a point looked up on an outline cannot fall into the gap of a dash.
        pic->setPen(Qt::red, Qt::SolidLine);
        background.show();
    }
};

TEST(PictureViewTest, TakesThePicturesSizeAtTheZoom)
{
    Host host;
    EXPECT_EQ(host.pic->size(), QSize(40, 30));
    host.pic->setZoom({2, 1});
    EXPECT_EQ(host.pic->size(), QSize(80, 60));
    const QImage shown = host.background.grab().toImage();
    // Twice the size halves the positions: 21,21 shows pixel 10,10 and 59,39 shows 29,19, the
    // block's opposite corners. 61,41 shows 30,20, which is white again.
    EXPECT_EQ(shown.pixel(21, 21), blue);
    EXPECT_EQ(shown.pixel(59, 39), blue);
    EXPECT_EQ(shown.pixel(61, 41), white);
    host.pic->setZoom({1, 4});
    // A quarter of 30 rows is 7.5, and the view takes 8, so the last rows of the picture keep a
    // place.
    EXPECT_EQ(host.pic->size(), QSize(10, 8));
}

// At every step but twice the size, which keeps Zoom 2X's own mapping, a point of the view maps
// to the picture pixel shown under it, and from actual size up a picture pixel's middle lies on
// it.
TEST(PictureViewTest, APointMapsToThePicturePixelShownUnderIt)
{
    Host host;
    const QImage picture = sample();
    // Going through the view's own list of steps means that a new step is tested without a change
    // here.
    for (const ZoomFactor zoom : zoomSteps()) {
        if (zoom.isTwice())
            continue;
        SCOPED_TRACE(zoomText(zoom));
        host.pic->setZoom(zoom);
        const QImage shown = host.pic->shownPixels(host.pic->rect());
        // The loops below run over the picture's size and look up the same points in the view, so
        // the two sizes must agree first.
        ASSERT_EQ(shown.size(), host.pic->size());
        for (int y = 0; y < shown.height(); y += 3)
            for (int x = 0; x < shown.width(); x += 2) {
                // The colour shown at a point must be that of the picture pixel the point maps to.
                // This ties painting and mapping together without repeating the arithmetic of
                // either.
                const OutlinePoint at = host.pic->pictureAt(QPoint(x, y));
                ASSERT_EQ(shown.pixel(x, y), picture.pixel(at.x, at.y)) << x << "," << y;
            }
        for (const QPoint pixel : {QPoint(0, 0), QPoint(3, 2), QPoint(39, 29), QPoint(18, 26)}) {
            // Below actual size several picture pixels share one on the screen, so the way there
            // and back cannot give each of them again. The test depends on the zoom alone, so
            // leaving the loop skips them all.
            if (zoom.num < zoom.den)
                break;
            const OutlinePoint back = host.pic->pictureAt(host.pic->shownAt(pixel));
            EXPECT_EQ(QPoint(back.x, back.y), pixel);
        }
    }
}

TEST(PictureViewTest, OutlinesStayOneScreenPixelWideAtEveryZoom)
{
    Host host;
    host.shapes.append("RECT r", "<area shape=\"rect\" coords=\"5,10,35,20\" href=\"\" target=\"\">");
    for (const ZoomFactor zoom : zoomSteps()) {
        // Steps that shrink the picture are left out, as there a picture pixel has no screen pixel
        // to itself.
        if (zoom.num < zoom.den)
            continue;
        SCOPED_TRACE(zoomText(zoom));
        host.pic->setZoom(zoom);
        host.pic->redraw({});
        const QImage shown = host.pic->shownPixels(host.pic->rect());
        // A point on the rectangle's top edge: column 20 lies between its sides at 5 and 35, and
        // row 10 is the edge itself. The cast drops the fraction to get the screen pixel that
        // holds the middle.
        const int x = static_cast<int>(screenMiddle(20, zoom));
        const int top = static_cast<int>(screenMiddle(10, zoom));
        EXPECT_EQ(shown.pixel(x, top), red);
        if (!zoom.isActualSize()) {
            // The rows directly above and below must not be red, or the line would have grown with
            // the zoom.
            EXPECT_NE(shown.pixel(x, top - 1), red);
            EXPECT_NE(shown.pixel(x, top + 1), red);
        }
    }
}

TEST(PictureViewTest, TransparencyLeavesThePixelsOfTheBottomLeftColourUndrawn)
{
    Host host;
    host.pic->setTransparent(true);
    const QImage shown = host.background.grab().toImage();
    // The bottom left pixel is white, so white pixels are left undrawn and the green window shows
    // through; blue ones are still drawn.
    EXPECT_EQ(shown.pixel(2, 2), qRgb(0, 200, 0));
    EXPECT_EQ(shown.pixel(15, 15), blue);
    host.pic->setTransparent(false);
    EXPECT_EQ(host.background.grab().toImage().pixel(2, 2), white);
}

// One row: a zoom, whether the view is transparent, how far the shape moves down, and whether that
// must lead to a full repaint.
struct MoveCase {
    const char* name;
    ZoomFactor zoom;
    bool transparent;
    int moveY;         // the selected rectangle's move, in picture pixels
    bool everything;   // whether the whole picture must be painted again
};

void PrintTo(const MoveCase& c, std::ostream* out)
{
    *out << c.name;
}

class PictureViewMoveTest : public testing::TestWithParam<MoveCase> {};

// A move of the selected shape paints again where it was and where it is, and the screen then
// shows what a whole repaint would.
TEST_P(PictureViewMoveTest, AMovePaintsAgainOnlyWhereTheShapeWasAndIs)
{
    const MoveCase& c = GetParam();
    Host host;
    // Stands to the right of the moved rectangle, x 30 to 38 against 2 to 12, so a small enough
    // repaint leaves it alone.
    host.shapes.append("RECT still", "<area shape=\"rect\" coords=\"30,2,38,8\" href=\"\" target=\"\">");
    host.shapes.append("RECT moved", "<area shape=\"rect\" coords=\"2,12,12,18\" href=\"\" target=\"\">");
    host.pic->setZoom(c.zoom);
    host.pic->setTransparent(c.transparent);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.background));
    SceneRequest request;
    request.selected = 1;
    // The first redraw makes the shape the selected one. It comes before the copy and the spy, so
    // what is measured later is the move and not the change of selection.
    host.pic->redraw(request);
    ScreenCopy screen(host.pic);
    PaintSpy spy(host.pic);
    // Drops what was painted so far; the next take then holds the second redraw alone.
    spy.takePainted();
    // The offset is taken away from the coordinates, so a negative y moves the shape down: with
    // moveY 3 its top goes from 12 to 15.
    request.offset = {0, -c.moveY};
    host.pic->redraw(request);
    const QRegion painted = spy.takePainted();
    // Too small a repaint would leave parts of the old outline on the screen or miss parts of the
    // new one, and this comparison would show it.
    EXPECT_EQ(screen.shown(), visibleComposition(*host.pic));
    const QRect shown(QPoint(0, 0), host.pic->size());
    if (c.everything) {
        // The painted region may be larger than the view but must leave no part of it out. The
        // checks further down do not apply, since the rectangle that stands still is painted here
        // too.
        EXPECT_TRUE((QRegion(shown) - painted).isEmpty());
        return;
    }
    // The top and bottom edges before and after the move, each at column 8 between the sides at 2
    // and 12.
    for (const int y : {12, 18, 12 + c.moveY, 18 + c.moveY})
        EXPECT_TRUE(painted.contains(host.pic->shownAt(QPoint(8, y)))) << y;
    EXPECT_FALSE(painted.intersects(QRect(host.pic->shownAt(QPoint(30, 2)), host.pic->shownAt(QPoint(38, 8)))));
}

// With the move of 11 the lower edge goes from row 18 to row 29, the bottom row, where the key
// pixel of the transparency lies; the move of 3 ends at row 21 and stays clear of it. At a third
// of the size the move is 6, which is two whole screen pixels.
INSTANTIATE_TEST_SUITE_P(
    Moves, PictureViewMoveTest,
    testing::Values(MoveCase{"AtItsOwnSize", {1, 1}, false, 3, false}, MoveCase{"AtTwiceItsSize", {2, 1}, false, 3, false},
                    MoveCase{"AtAThird", {1, 3}, false, 6, false}, MoveCase{"AtFourTimes", {4, 1}, false, 2, false},
                    MoveCase{"TransparentAwayFromTheKeyPixel", {1, 1}, true, 3, false},
                    MoveCase{"TransparentOverTheKeyPixel", {1, 1}, true, 11, true}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// A change of the selection paints again where the shape left and the shape taken show, and
// nowhere else; the screen then shows what a view showing it anew does.
TEST(PictureViewTest, AChangeOfSelectionPaintsOnlyTheTwoShapes)
{
    // Shared by both halves of the test, so the fresh view further down gets the same shapes in
    // the same order.
    const auto addShapes = [](ShapePair& shapes) {
        shapes.append("RECT first", "<area shape=\"rect\" coords=\"2,2,12,8\" href=\"\" target=\"\">");
        shapes.append("RECT untouched", "<area shape=\"rect\" coords=\"26,2,38,8\" href=\"\" target=\"\">");
        shapes.append("RECT second", "<area shape=\"rect\" coords=\"2,20,12,27\" href=\"\" target=\"\">");
    };
    Host host;
    addShapes(host.shapes);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.background));
    SceneRequest request;
    request.selected = 0;
    host.pic->redraw(request);
    ScreenCopy screen(host.pic);
    PaintSpy spy(host.pic);
    spy.takePainted();
    // Starting from shape 0, the steps go to shape 2, then to no selection, then back to 0, so a
    // selection is changed, dropped and taken up again.
    const std::vector<int> selections{2, -1, 0};
    std::vector<QImage> shown;
    for (const int selected : selections) {
        request.selected = selected;
        // Also shifts the selected shape one pixel to the right, so a shape that loses the
        // selection has to go back to its own place.
        request.offset = {-1, 0};
        host.pic->redraw(request);
        const QRegion painted = spy.takePainted();
        EXPECT_FALSE(painted.intersects(QRect(QPoint(26, 2), QPoint(38, 8)))) << selected;
        // Kept right away, because the next redraw changes the screen.
        shown.push_back(screen.shown());
    }
    // The request still holds the shift from the loop above, so the fresh view draws the same
    // scene in one go. A trace left behind by the step by step repaints would make the two differ.
    for (std::size_t k = 0; k < selections.size(); ++k) {
        Host fresh;
        addShapes(fresh.shapes);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh.background));
        request.selected = selections[k];
        fresh.pic->redraw(request);
        EXPECT_EQ(shown[k], ScreenCopy(fresh.pic).shown()) << selections[k];
    }
}

// Grips moved all together (a nudge) or one alone (a drag) are painted again where they were
// and where they are.
TEST(PictureViewTest, MovedGripsArePaintedWhereTheyWereAndAre)
{
    // Twelve grips at x 2, 5, 8 up to 35. A negative movedOnly puts them all at y; otherwise the
    // grip at that x goes to y and the others stay at 6. The flag alternates from grip to grip, so
    // both kinds take part.
    const auto row = [](int y, int movedOnly) {
        std::vector<PictureView::HandleMark> marks;
        for (int x = 2; x < 38; x += 3)
            marks.push_back({QPoint(x, movedOnly < 0 || movedOnly == x ? y : 6), x % 2 == 0});
        return marks;
    };
    // A square centred on the grip: the reach to both sides plus the middle pixel, so its side is
    // odd.
    const auto grip = [](int x, int y) {
        const int reach = PictureView::handleReach;
        return QRect(x - reach, y - reach, 2 * reach + 1, 2 * reach + 1);
    };
    // -1 moves all the grips, and 11 is the x of one of them, the one that moves alone.
    for (const int movedOnly : {-1, 11}) {
        SCOPED_TRACE(movedOnly);
        Host host;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.background));
        PaintSpy spy(host.pic);
        int y = 6;
        host.pic->setHandles(row(y, movedOnly), Qt::red);
        for (const int to : {11, 20}) {
            spy.takePainted();
            host.pic->setHandles(row(to, movedOnly), Qt::red);
            const QRegion painted = spy.takePainted();
            for (int x = 2; x < 38; x += 3) {
                // When one grip moves alone, the others stay where they were and nothing is asked
                // about them.
                if (movedOnly >= 0 && x != movedOnly)
                    continue;
                EXPECT_TRUE(painted.contains(grip(x, y))) << x;
                EXPECT_TRUE(painted.contains(grip(x, to))) << x;
            }
            // The second move starts where the first one ended, so the old place to check is 11
            // then and no longer 6.
            y = to;
        }
    }
}

TEST(PictureViewTest, ADoubleClickArrivesAsPressReleaseDoubleClickPressRelease)
{
    Host host;
    QStringList events;
    QObject::connect(host.pic, &PictureView::mousePressed,
                     [&](Qt::MouseButton, int x, int y) { events << QString("press %1,%2").arg(x).arg(y); });
    QObject::connect(host.pic, &PictureView::mouseReleased,
                     [&](Qt::MouseButton, int x, int y) { events << QString("release %1,%2").arg(x).arg(y); });
    QObject::connect(host.pic, &PictureView::doubleClicked, [&] { events << "double"; });
    // The platform sends the second press of a double click as the double click itself.
    QTest::mousePress(host.pic, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseRelease(host.pic, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseDClick(host.pic, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseRelease(host.pic, Qt::LeftButton, {}, QPoint(5, 6));
    // Four events give five entries: the double click is followed by a press of its own, so a
    // listener that counts presses and releases finds them in pairs.
    EXPECT_EQ(events, QStringList({"press 5,6", "release 5,6", "double", "press 5,6", "release 5,6"}));
}

TEST(PictureViewTest, AnyButtonPressesAndAReleaseOutsideKeepsItsPosition)
{
    Host host;
    QStringList events;
    QObject::connect(host.pic, &PictureView::mousePressed,
                     [&](Qt::MouseButton b, int x, int y) { events << QString("press %1 %2,%3").arg(b).arg(x).arg(y); });
    QObject::connect(host.pic, &PictureView::mouseReleased,
                     [&](Qt::MouseButton, int x, int y) { events << QString("release %1,%2").arg(x).arg(y); });
    QTest::mousePress(host.pic, Qt::RightButton, {}, QPoint(3, 4));
    // The point lies outside the 40 by 30 view to the left and below. It must arrive unclamped, so
    // that a drag that ends outside keeps its true end.
    QTest::mouseRelease(host.pic, Qt::RightButton, {}, QPoint(-7, 50));
    EXPECT_EQ(events, QStringList({QString("press %1 3,4").arg(Qt::RightButton), "release -7,50"}));
}

} // namespace
