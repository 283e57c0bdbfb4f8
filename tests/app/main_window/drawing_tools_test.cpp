/*
 * Drives the drawing, move and zoom buttons of the main window with simulated mouse input, then
 * checks the area lines, list entries, cursor and display pixels that result. The fixture gives
 * each test a running program with a white 200 x 150 picture and red outlines, so a single pixel
 * tells whether something was drawn there. An answer to a dialog is set up before the click that
 * opens it, because that click does not return until the dialog is closed. A drawing tool collects
 * points or a drag, the properties dialog confirms or cancels them, and the window then falls back
 * to its idle state, which expectIdle() checks.
 */
#include "app/options_dialog.h"
#include "editor/area_properties_dialog.h"
#include "editor/picture_view.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"
#include "toolkit/row_list.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

constexpr QRgb red = 0xFFFF0000;
constexpr QRgb white = 0xFFFFFFFF;

class DrawingToolsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
        // With a solid line, a pixel halfway along an edge is sure to be red; in a broken line it
        // could fall into a gap.
        drawWithSolidRedLines();
        loadWhitePicture();
        // The coordinates in the tests count on this size. A fatal failure here keeps the test
        // body from running on a wrong picture.
        ASSERT_EQ(form->pic->size(), QSize(200, 150));
    }

    std::vector<std::string> lines() const { return probe().lines(); }
    std::vector<std::string> entries() const { return probe().entries(); }

    // Draws by two clicks, the first for one corner and the second for the opposite one. The
    // second click opens the properties dialog, so its answer has to be waiting before that click.
    // The corners may come in any order and are passed on as given.
    void drawRectangle(int x1, int y1, int x2, int y2, const Properties& properties = {"box", "", ""})
    {
        clickButton(form->btrec);
        clickPicture(x1, y1);
        answerProperties(properties);
        clickPicture(x2, y2);
    }

    // The state after a shape is finished or dropped: the deselect button is down, move mode is
    // available but off, and the arrow cursor is back. The move button matters here because it is
    // disabled while a drawing tool is active.
    void expectIdle()
    {
        EXPECT_TRUE(form->btnone->isChecked());
        EXPECT_TRUE(form->btnone->isChecked());
        EXPECT_TRUE(form->btmove->isEnabled());
        EXPECT_FALSE(form->btmove->isChecked());
        EXPECT_EQ(form->pic->cursor().shape(), Qt::ArrowCursor);
    }
};

TEST_F(DrawingToolsTest, ATriangleFinishedByDeselectIsAddedInClickOrder)
{
    clickButton(form->btpoly);
    EXPECT_TRUE(form->btpoly->isChecked());
    EXPECT_EQ(form->pic->cursor().shape(), Qt::CrossCursor);
    EXPECT_FALSE(form->btmove->isEnabled());
    clickPicture(10, 10);
    clickPicture(50, 10);
    // The edge between the first two points, (10,10) and (50,10), is drawn as soon as the second
    // is clicked; (30,10) is its middle.
    EXPECT_EQ(displayPixel(30, 10), red);
    clickPicture(30, 40);
    // No third edge is clicked: deselecting closes the polygon and opens the dialog that takes
    // this answer.
    answerProperties({"roof", "http://x.test/a", "_SELF"});
    clickButton(form->btnone);

    EXPECT_EQ(entries(), std::vector<std::string>{"POLY roof"});
    EXPECT_EQ(lines(), std::vector<std::string>{
                           "<area shape=\"poly\" coords=\"10,10,50,10,30,40\" href=\"http://x.test/a\" target=\"_SELF\">"});
    EXPECT_TRUE(probe().unsavedChanges());
    expectIdle();
    // With one shape in the map, the code view holds that shape's line and nothing else.
    EXPECT_EQ(codeViewText().toStdString(), lines().front());
    // The closing edge was previewed and stays as the outline: no redraw follows OK.
    EXPECT_EQ(displayPixel(20, 25), red);
}

// The cursor of the picture stays as a drawing tool left it through a new load of the picture:
// the idle tool that takes over shows it wherever no grip is under the pointer.
TEST_F(DrawingToolsTest, TheCursorOfADrawingToolOutlivesALoad)
{
    // Gives the later loads a shape to keep, with a corner at (20,20) where a grip will be.
    drawRectangle(20, 20, 80, 60);
    for (QToolButton* tool : {form->btpoly, form->btrec, form->btcir}) {
        SCOPED_TRACE(tool->objectName().toStdString());
        form->obj->setCurrentRow(0);
        clickButton(tool);
        // Loading a picture while shapes exist asks whether to clear them. "no" keeps the
        // rectangle, which the next steps and the next tool still need.
        answerConfirm("no");
        loadWhitePicture();
        EXPECT_TRUE(form->btnone->isChecked());
        form->obj->setCurrentRow(0);
        // The first and last points lie away from the rectangle from (20,20) to (80,60), so they
        // show the cursor the tool left. The middle one is exactly on a corner.
        for (const QPoint at : {QPoint(100, 100), QPoint(20, 20), QPoint(5, 140)}) {
            QTest::mouseMove(form->pic, at);
            if (at == QPoint(20, 20))
                EXPECT_NE(form->pic->cursor().shape(), Qt::CrossCursor) << "over the corner's grip";
            else
                EXPECT_EQ(form->pic->cursor().shape(), Qt::CrossCursor);
        }
        // Deselecting brings the arrow back, so each pass starts without the cross of the tool
        // before it.
        clickButton(form->btnone);
        EXPECT_EQ(form->pic->cursor().shape(), Qt::ArrowCursor);
    }
}

TEST_F(DrawingToolsTest, PolygonToolAgainFinishesThePolygonLikeDeselect)
{
    clickButton(form->btpoly);
    clickPicture(5, 5);
    answerProperties({"one", "u", "t"});
    // A second click on the active tool ends the polygon just as the deselect button does. One
    // point is enough for a shape, so the coordinates are the single pair 5,5.
    clickButton(form->btpoly);
    EXPECT_EQ(lines(), std::vector<std::string>{"<area shape=\"poly\" coords=\"5,5\" href=\"u\" target=\"t\">"});
    expectIdle();
}

TEST_F(DrawingToolsTest, DeselectWithoutAPointAddsNothing)
{
    clickButton(form->btpoly);
    // No answer is prepared, because without a point no dialog is expected.
    clickButton(form->btnone);
    EXPECT_EQ(shapeCount(), 0);
    EXPECT_FALSE(probe().unsavedChanges());
    expectIdle();
}

TEST_F(DrawingToolsTest, CancelAddsNothingAndTheRedrawErasesThePreview)
{
    clickButton(form->btpoly);
    clickPicture(10, 100);
    clickPicture(90, 100);
    // Fatal on purpose: if the preview had not been drawn, the white pixel checked after the
    // cancel would prove nothing.
    ASSERT_EQ(displayPixel(50, 100), red);
    // The dialog is filled in and then cancelled, so typed values alone must not create a shape.
    answerProperties({"x", "y", "z"}, false);
    clickButton(form->btnone);
    EXPECT_EQ(shapeCount(), 0);
    EXPECT_EQ(displayPixel(50, 100), white);
    EXPECT_FALSE(probe().unsavedChanges());
    expectIdle();
}

TEST_F(DrawingToolsTest, ARectangleKeepsItsClickOrderAndIsNotClamped)
{
    // The second corner lies up and to the left of the first. The line keeps 50,40,10,20 instead
    // of sorting it to 10,20,50,40.
    drawRectangle(50, 40, 10, 20);
    EXPECT_EQ(entries(), std::vector<std::string>{"RECT box"});
    EXPECT_EQ(lines(), std::vector<std::string>{"<area shape=\"rect\" coords=\"50,40,10,20\" href=\"\" target=\"\">"});
    expectIdle();
    // On the top edge, which runs along y = 20 from x = 10 to x = 50.
    EXPECT_EQ(displayPixel(30, 20), red);

    clickButton(form->btrec);
    clickPicture(20, 20);
    answerProperties({"outside", "", ""});
    // Press and release are sent apart to show that the second corner comes from the release. The
    // press at (190,140) leaves no trace in the line, and the release outside the 200 x 150
    // picture is stored as -15,260, without being cut to its borders.
    QTest::mousePress(form->pic, Qt::LeftButton, {}, QPoint(190, 140));
    QTest::mouseRelease(form->pic, Qt::LeftButton, {}, QPoint(-15, 260));
    EXPECT_EQ(probe().lines().at(1), "<area shape=\"rect\" coords=\"20,20,-15,260\" href=\"\" target=\"\">");
}

TEST_F(DrawingToolsTest, TheDialogOffersThePreviousValues)
{
    drawRectangle(1, 1, 5, 5, {"first", "http://a", "frame"});
    Properties shown;
    // The values found in the dialog are recorded before the new ones are typed, so shown holds
    // "first" although "second" is entered.
    answerProperties({"second", "http://a", "frame"}, true, &shown);
    clickButton(form->btrec);
    clickPicture(10, 10);
    clickPicture(20, 20);
    EXPECT_EQ(shown.name, "first");
    EXPECT_EQ(shown.url, "http://a");
    EXPECT_EQ(shown.target, "frame");
}

TEST_F(DrawingToolsTest, ACircleTakesItsRadiusFromTheFartherAxisOfTheLastPosition)
{
    clickButton(form->btcir);
    pressPicture(100, 100);
    // The pointer is 30 to the right of the centre and 10 below it. The larger distance counts, so
    // the radius is 30 and the outline passes (70,100).
    movePicture(130, 110);
    // The rubber band follows the pointer while the button is held.
    EXPECT_TRUE(displayHasNear(70, 100, red));
    answerProperties({"sun", "", "_TOP"});
    // Measured at the release point, the radius would be 40. The line still says 30, since the
    // last move before the release decides.
    releasePicture(140, 140);
    EXPECT_EQ(probe().lines().at(0), "<area shape=\"circ\" coords=\"100,100,30\" href=\"\" target=\"_TOP\">");
    EXPECT_EQ(probe().entries().at(0), "CIRC sun");
    expectIdle();
    // The drag ended with the release: with the Circle Tool again, a move without a press
    // drags out no circle from the old centre.
    clickButton(form->btcir);
    // Had the old drag gone on, the distance of 50 on both axes would put an outline through
    // (50,100).
    movePicture(50, 50);
    EXPECT_FALSE(displayHasNear(50, 100, red));
    clickButton(form->btnone);

    clickButton(form->btcir);
    pressPicture(100, 100);
    // Now the vertical distance wins: 5 across and 60 down give a radius of 60.
    movePicture(95, 160);
    answerProperties({"moon", "", ""});
    releasePicture(95, 160);
    EXPECT_EQ(probe().lines().at(1), "<area shape=\"circ\" coords=\"100,100,60\" href=\"\" target=\"\">");
}

TEST_F(DrawingToolsTest, TheRubberBandFollowsEveryMoveAndCancelErasesIt)
{
    clickButton(form->btcir);
    pressPicture(100, 75);
    movePicture(120, 75);
    EXPECT_TRUE(displayHasNear(80, 75, red));
    // The radius shrinks from 20 to 10, so the leftmost point goes from x = 80 to x = 90. The
    // larger circle must be gone, not just drawn over.
    movePicture(110, 75);
    EXPECT_FALSE(displayHasNear(80, 75, red));
    EXPECT_TRUE(displayHasNear(90, 75, red));
    answerProperties({}, false);
    releasePicture(110, 75);
    EXPECT_FALSE(displayHasNear(90, 75, red));
    EXPECT_EQ(shapeCount(), 0);
}

TEST_F(DrawingToolsTest, UnderZoomClicksAndTheLabelAreMappedToPicturePixels)
{
    clickButton(form->btzoom);
    EXPECT_TRUE(form->btzoom->isChecked());
    EXPECT_EQ(form->pic->size(), QSize(400, 300));
    // At double size, (21,10) on the widget is expected as (10,6) in the picture. The label, the
    // polygon's point and the circle's centre below must all agree on that.
    movePicture(21, 10);
    EXPECT_EQ(form->mp->text(), "(10,6)");
    clickButton(form->btpoly);
    clickPicture(21, 10);
    answerProperties({"z", "", ""});
    clickButton(form->btnone);
    EXPECT_EQ(probe().lines().at(0), "<area shape=\"poly\" coords=\"10,6\" href=\"\" target=\"\">");

    clickButton(form->btcir);
    pressPicture(21, 10);
    // The drag covers 20 widget pixels, which is a radius of 10 in the picture.
    movePicture(41, 10);
    answerProperties({"c", "", ""});
    releasePicture(41, 10);
    EXPECT_EQ(probe().lines().at(1), "<area shape=\"circ\" coords=\"10,6,10\" href=\"\" target=\"\">");
}

TEST_F(DrawingToolsTest, ZoomTwiceGivesTheOwnSizeBack)
{
    clickButton(form->btzoom);
    clickButton(form->btzoom);
    EXPECT_FALSE(form->btzoom->isChecked());
    EXPECT_EQ(form->pic->size(), QSize(200, 150));
}

TEST_F(DrawingToolsTest, MovingTheSelectedShapeUnderZoomHalvesTheDrag)
{
    drawRectangle(10, 10, 20, 20);
    // Move mode needs a selected shape; without one the button does not stay down.
    form->obj->setCurrentRow(0);
    clickButton(form->btzoom);
    clickButton(form->btmove);
    EXPECT_TRUE(form->btmove->isChecked());
    EXPECT_EQ(form->pic->cursor().shape(), Qt::SizeAllCursor);
    // Saving clears the mark of unsaved changes that drawing the rectangle left, so the later
    // check shows that the move itself sets it.
    saveMap(folder.filePath("saved.map"));
    ASSERT_FALSE(probe().unsavedChanges());

    pressPicture(40, 40);
    // Three widget pixels are one and a half picture pixels, and the shape moves by 2: x goes from
    // 10 to 12 and from 20 to 22.
    movePicture(43, 40);
    releasePicture(43, 40);
    EXPECT_EQ(probe().lines().at(0), "<area shape=\"rect\" coords=\"12,10,22,20\" href=\"\" target=\"\">");
    EXPECT_TRUE(probe().unsavedChanges());

    pressPicture(40, 40);
    // One widget pixel is half a picture pixel and still moves the shape by 1. It counts from the
    // place the first drag left, so 12 becomes 13.
    movePicture(41, 40);
    releasePicture(41, 40);
    EXPECT_EQ(probe().lines().at(0), "<area shape=\"rect\" coords=\"13,10,23,20\" href=\"\" target=\"\">");

    // A press and release without a move commits nothing new.
    pressPicture(40, 40);
    releasePicture(40, 40);
    EXPECT_EQ(probe().lines().at(0), "<area shape=\"rect\" coords=\"13,10,23,20\" href=\"\" target=\"\">");
    EXPECT_TRUE(form->btmove->isChecked());
}

TEST_F(DrawingToolsTest, MoveModeCannotStartWithoutASelection)
{
    // Nothing is selected, so the button must come up again by itself and the cursor must not
    // change.
    clickButton(form->btmove);
    EXPECT_FALSE(form->btmove->isChecked());
    EXPECT_EQ(form->pic->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(DrawingToolsTest, ADoubleClickEndsMoveModeAfterCommittingItsFirstClick)
{
    drawRectangle(10, 10, 20, 20);
    form->obj->setCurrentRow(0);
    clickButton(form->btmove);
    QTest::mousePress(form->pic, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(form->pic, QPoint(45, 50));
    QTest::mouseRelease(form->pic, Qt::LeftButton, {}, QPoint(45, 50));
    // The release before this has already committed the move by 5 to the left. The double click
    // ends move mode without moving the shape again, so x stays at 5 and 15.
    QTest::mouseDClick(form->pic, Qt::LeftButton, {}, QPoint(45, 50));
    QTest::mouseRelease(form->pic, Qt::LeftButton, {}, QPoint(45, 50));
    EXPECT_FALSE(form->btmove->isChecked());
    EXPECT_EQ(form->pic->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(probe().lines().at(0), "<area shape=\"rect\" coords=\"5,10,15,20\" href=\"\" target=\"\">");
}

TEST_F(DrawingToolsTest, ChoosingAnotherShapeInTheListEndsMoveMode)
{
    drawRectangle(10, 10, 20, 20);
    drawRectangle(30, 30, 40, 40);
    form->obj->setCurrentRow(0);
    clickButton(form->btmove);
    const QRect second = form->obj->visualRect(form->obj->model()->index(1, 0));
    // A list receives its mouse events in its viewport, and visualRect() gives positions relative
    // to it.
    QTest::mouseClick(form->obj->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_FALSE(form->btmove->isChecked());
    EXPECT_EQ(form->obj->currentRow(), 1);
    // This drag would shift a shape by 10 on both axes if move mode were still on. It starts
    // outside both rectangles.
    pressPicture(50, 50);
    movePicture(60, 60);
    releasePicture(60, 60);
    EXPECT_EQ(probe().lines().at(1), "<area shape=\"rect\" coords=\"30,30,40,40\" href=\"\" target=\"\">");
}

TEST_F(DrawingToolsTest, AClickOutsideMoveModeChangesNoLineAfterARedraw)
{
    drawRectangle(10, 10, 20, 20);
    form->obj->setCurrentRow(0);
    // Redraws directly, with no move mode on, so that the click below follows a redraw and still
    // must not change the coordinates.
    form->RedrawAreas(0, 0);
    clickPicture(70, 70);
    EXPECT_EQ(probe().lines().at(0), "<area shape=\"rect\" coords=\"10,10,20,20\" href=\"\" target=\"\">");
}

TEST_F(DrawingToolsTest, ADoubleClickAddsThePointTwiceAndAnyButtonAddsPoints)
{
    clickButton(form->btpoly);
    QTest::mousePress(form->pic, Qt::LeftButton, {}, QPoint(7, 8));
    QTest::mouseRelease(form->pic, Qt::LeftButton, {}, QPoint(7, 8));
    // The double click counts as a point of its own, so 7,8 appears twice in a row.
    QTest::mouseDClick(form->pic, Qt::LeftButton, {}, QPoint(7, 8));
    QTest::mouseRelease(form->pic, Qt::LeftButton, {}, QPoint(7, 8));
    clickPicture(30, 9, Qt::RightButton);
    answerProperties({"p", "", ""});
    clickButton(form->btnone);
    EXPECT_EQ(probe().lines().at(0), "<area shape=\"poly\" coords=\"7,8,7,8,30,9\" href=\"\" target=\"\">");
}

TEST_F(DrawingToolsTest, RectangleToolDropsAPolygonsPointsWithoutADialog)
{
    clickButton(form->btpoly);
    clickPicture(10, 100);
    clickPicture(90, 100);
    // Changing to another drawing tool discards the two points and asks nothing, so no answer is
    // prepared. The preview stays on the display, as no redraw follows.
    clickButton(form->btrec);
    EXPECT_TRUE(form->btrec->isChecked());
    EXPECT_EQ(shapeCount(), 0);
    EXPECT_EQ(displayPixel(50, 100), red);
    // The rectangle starts afresh: its first click is a first corner.
    clickPicture(20, 20);
    answerProperties({"r", "", ""});
    clickPicture(30, 30);
    EXPECT_EQ(probe().lines().at(0), "<area shape=\"rect\" coords=\"20,20,30,30\" href=\"\" target=\"\">");
}

TEST_F(DrawingToolsTest, PolygonToolWhileAnotherToolIsActiveOnlyDeselects)
{
    clickButton(form->btrec);
    clickPicture(10, 10);
    // With the rectangle tool active, this click drops its first corner and returns to idle. It
    // takes another click to start a polygon.
    clickButton(form->btpoly);
    expectIdle();
    EXPECT_EQ(shapeCount(), 0);
    clickButton(form->btpoly);
    EXPECT_TRUE(form->btpoly->isChecked());
}

} // namespace
