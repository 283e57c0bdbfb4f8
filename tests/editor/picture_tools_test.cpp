/*
 * Drives the drawing, moving, picking and tracing tools with made-up pointer and key events. A
 * tool reaches the document, the view and the properties dialog through its context; FakeContext
 * holds a real map and view, counts the requests and hands out dialog answers queued beforehand. A
 * test builds the context, sets its tool where a redraw should include the preview, feeds in
 * events and reads back the stored lines and the counters. An answer must be queued before the
 * event that makes the tool ask, because the tool takes it within that call.
 */
#include "editor/area_map.h"
#include "editor/picture_view.h"
#include "editor/tools/circle_tool.h"
#include "editor/tools/move_tool.h"
#include "editor/tools/pick_tool.h"
#include "editor/tools/polygon_tool.h"
#include "editor/tools/pointer_placing.h"
#include "editor/tools/rectangle_tool.h"
#include "editor/tools/trace_tool.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <deque>

namespace {

// A context of the tools' own, without the main window: it records what a tool asks of it and
// answers the properties dialog from a queue.
class FakeContext final : public ToolContext {
public:
    FakeContext()
    {
        QImage picture(200, 150, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // The view gets a pointer into the map, so map_ is declared before view_: members are
        // destroyed in reverse order, and the map outlives the view.
        view_.setShapes(&map_.shapes());
        view_.setPicture(picture);
    }

    AreaMap& document() override { return map_; }
    PictureView& view() override { return view_; }
    PointerPlacing& placing() override { return placing_; }
    std::optional<AreaFields> askAreaProperties() override
    {
        // Counted before the queue is looked at, so a question without an answer counts too. An
        // empty queue stands for a cancelled dialog.
        ++asked;
        if (answers.empty())
            return std::nullopt;
        std::optional<AreaFields> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    int selectedShape() const override { return selected; }
    void selectShape(int index) override { selected = index; }
    void redraw() override
    {
        ++redraws;
        SceneRequest request;
        // The selection goes in before the tool is asked, so the tool's preview can add to the
        // request or change it. With no tool set, the request carries the selection alone.
        request.selected = selected;
        if (tool)
            tool->preview(request);
        view_.redraw(request);
    }
    void deselect() override { ++deselects; }
    void endMoveMode() override { ++moveModeEnds; }
    void showPosition(OutlinePoint at) override { position = at; }
    void showAreaMenu(QPoint, bool, bool) override { ++menus; }
    bool runAside(const char*, std::function<void(const std::atomic_bool&)> work) override
    {
        // The work runs to its end on the calling thread before this returns. With cancelAside
        // set, it finds the stop flag already raised, and the result false reports the cancelled
        // wait to the tool.
        const std::atomic_bool stop{cancelAside};
        work(stop);
        return !cancelAside;
    }
    void showPicture(const QImage& picture) { view_.setPicture(picture); }

    const std::vector<std::string>& lines() const { return map_.shapes().lines(); }
    const std::vector<std::string>& entries() const { return map_.shapes().entries(); }

    std::deque<std::optional<AreaFields>> answers;
    PictureTool* tool = nullptr;
    int selected = -1;
    int asked = 0;
    int redraws = 0;
    int deselects = 0;
    int moveModeEnds = 0;
    int menus = 0;
    bool cancelAside = false;
    OutlinePoint position{0, 0};

private:
    // The tools work on these through the references the context returns, so a test must declare
    // the context before its tool.
    AreaMap map_;
    PictureView view_{nullptr};
    PointerPlacing placing_;
};

// Gives the view position and the picture pixel the same numbers, as suits a view at actual size.
// Which button is meant and whether it is held are set apart, so a move with held false is plain
// hovering.
ToolPointer at(int x, int y, bool held = false, Qt::MouseButton button = Qt::LeftButton)
{
    ToolPointer pointer;
    pointer.at = QPoint(x, y);
    pointer.pixel = {x, y};
    pointer.button = button;
    pointer.buttonHeld = held;
    return pointer;
}

TEST(PictureToolsTest, APolygonTakesItsPointsInClickOrderAndIsAddedOnOk)
{
    FakeContext context;
    PolygonTool polygon(context);
    context.tool = &polygon;
    polygon.start();
    // Releases of the right button add points as well, and no press has to come before them.
    for (const QPoint point : {QPoint(10, 20), QPoint(60, 25), QPoint(35, 70)})
        polygon.release(at(point.x(), point.y(), false, Qt::RightButton));
    context.answers.push_back(AreaFields{"tri angle", "a.html", "_top"});
    polygon.finish();
    // The points are gone once the area is added, so a next polygon starts empty.
    EXPECT_FALSE(polygon.hasPoints());
    EXPECT_EQ(context.entries(), std::vector<std::string>{"POLY tri angle"});
    EXPECT_EQ(context.lines(),
              std::vector<std::string>{"<area shape=\"poly\" coords=\"10,20,60,25,35,70\" href=\"a.html\" target=\"_top\">"});
    // The count runs from the building of the context: neither the clicks nor the added polygon
    // ask it for a redraw.
    EXPECT_EQ(context.redraws, 0);
}

TEST(PictureToolsTest, ACancelledShapeAddsNothingAndRedrawsAwayItsPreview)
{
    FakeContext context;
    RectangleTool rectangle(context);
    context.tool = &rectangle;
    rectangle.start();
    rectangle.release(at(50, 40));
    // The second corner brings up the dialog. No answer is queued, so it counts as cancelled.
    rectangle.release(at(10, 20));
    EXPECT_EQ(context.asked, 1);
    EXPECT_TRUE(context.lines().empty());
    // Nothing was added that would bring the view up to date, so the tool has to ask for the
    // redraw itself. It is left after a cancel just as after an added shape.
    EXPECT_EQ(context.redraws, 1);
    EXPECT_EQ(context.deselects, 1);
}

TEST(PictureToolsTest, ARectangleKeepsItsCornersInClickOrderAndLeavesTheTool)
{
    FakeContext context;
    RectangleTool rectangle(context);
    rectangle.start();
    rectangle.release(at(50, 40));
    // One corner is not yet a shape, so the dialog must wait for the second.
    EXPECT_EQ(context.asked, 0);
    context.answers.push_back(AreaFields{"", "", ""});
    rectangle.release(at(10, 20));
    // The blank after the kind stays even when the name is empty.
    EXPECT_EQ(context.entries(), std::vector<std::string>{"RECT "});
    // 50,40 came first and stays first, although it is the lower right corner; the tool does not
    // sort the corners.
    EXPECT_EQ(context.lines(), std::vector<std::string>{"<area shape=\"rect\" coords=\"50,40,10,20\" href=\"\" target=\"\">"});
    EXPECT_EQ(context.deselects, 1);
}

// The radius is the larger of the two axis distances to the last pointer position seen; the
// release's own position is not used.
TEST(PictureToolsTest, ACircleTakesItsRadiusFromTheLastPointerPositionSeen)
{
    FakeContext context;
    CircleTool circle(context);
    context.tool = &circle;
    circle.press(at(100, 100));
    circle.move(at(130, 110, true));
    SceneRequest shown;
    circle.preview(shown);
    // The band is optional and the next line reads it, so the test stops here if there is none.
    ASSERT_TRUE(shown.band);
    EXPECT_EQ(*shown.band, (CircleDrag{100, 100, 130, 110}));
    // This last position is 5 across and 60 down from the centre, which gives the radius 60. A
    // radius taken from the release at 0,0 would be 100.
    circle.move(at(95, 160, true));
    context.answers.push_back(AreaFields{"c", "", ""});
    circle.release(at(0, 0));
    EXPECT_EQ(context.lines(), std::vector<std::string>{"<area shape=\"circ\" coords=\"100,100,60\" href=\"\" target=\"\">"});
    SceneRequest after;
    circle.preview(after);
    // The drag is over, so a later redraw must not show the band again.
    EXPECT_FALSE(after.band);
    EXPECT_EQ(context.moveModeEnds, 1);
    EXPECT_EQ(context.deselects, 1);
}

TEST(PictureToolsTest, AMoveCommitsWhatTheLastRedrawShowedAndOnlyThat)
{
    FakeContext context;
    context.document().open(AreaMap::rowsOf({{"RECT", "r", "<area shape=\"rect\" coords=\"40,40,60,60\" href=\"\" target=\"\">"}}));
    // Set directly on the context: the move tool takes the shape to move from the selection and
    // does not pick one itself.
    context.selected = 0;
    MoveTool move(context);
    context.tool = &move;
    move.start();
    move.press(at(50, 50));
    move.move(at(45, 57, true));
    move.release(at(45, 57));
    // The pointer went from 50,50 to 45,57, which is -5 and 7, so 40,40 becomes 35,47 and 60,60
    // becomes 55,67.
    EXPECT_EQ(context.lines().front(), "<area shape=\"rect\" coords=\"35,47,55,67\" href=\"\" target=\"\">");
    // A press and release without a move commits nothing new; nor does a move without a button.
    const int steps = context.document().history().count();
    move.press(at(10, 10));
    // No button is held here, so this is hovering between a press and a release and must not count
    // as a drag.
    move.move(at(90, 90));
    move.release(at(90, 90));
    EXPECT_EQ(context.lines().front(), "<area shape=\"rect\" coords=\"35,47,55,67\" href=\"\" target=\"\">");
    // The history must not grow either, or undo would have a step that changes nothing.
    EXPECT_EQ(context.document().history().count(), steps);
}

TEST(PictureToolsTest, PickingSelectsTheAreaUnderThePointerAndItsHandleReshapesIt)
{
    FakeContext context;
    context.document().open(AreaMap::rowsOf({{"RECT", "r", "<area shape=\"rect\" coords=\"40,40,60,60\" href=\"\" target=\"\">"}}));
    PickTool pick(context);
    context.tool = &pick;
    // A press and release on the same spot inside the rectangle selects it; the stored line is
    // left for the drag below.
    pick.press(at(50, 50));
    pick.release(at(50, 50));
    EXPECT_EQ(context.selected, 0);
    // The handles have to be shown before the press at 60,60 can take hold of the lower right one.
    pick.showSelection(true);
    pick.press(at(60, 60));
    pick.move(at(70, 65, true));
    // The position is reported during the drag already, before the release writes the new corner
    // to the line.
    EXPECT_EQ(QPoint(context.position.x, context.position.y), QPoint(70, 65));
    pick.release(at(70, 65));
    EXPECT_EQ(context.lines().front(), "<area shape=\"rect\" coords=\"40,40,70,65\" href=\"\" target=\"\">");
    // With Shift the arrow key moves the whole shape by ten: the x values 40 and 70 become 30 and
    // 60, and the y values stay.
    EXPECT_TRUE(pick.key(Qt::Key_Left, Qt::ShiftModifier, true));
    EXPECT_EQ(context.lines().front(), "<area shape=\"rect\" coords=\"30,40,60,65\" href=\"\" target=\"\">");
    // Nothing lies under 150,10, so no menu opens. 45,50 below is inside the moved rectangle and
    // brings one up.
    pick.press(at(150, 10, false, Qt::RightButton));
    pick.release(at(150, 10, false, Qt::RightButton));
    EXPECT_EQ(context.menus, 0);
    pick.press(at(45, 50, false, Qt::RightButton));
    pick.release(at(45, 50, false, Qt::RightButton));
    EXPECT_EQ(context.menus, 1);
}

} // namespace

// A picture of white with a blue block in it, left and top at 20 and 30, 40 by 25 pixels.
QImage pictureWithBlock()
{
    // The block covers x 20 to 59 and y 30 to 54. Everything around it is one plain white, so a
    // trace from inside has a clear edge.
    QImage picture(200, 150, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 30; y < 55; ++y)
        for (int x = 20; x < 60; ++x)
            picture.setPixel(x, y, qRgb(10, 20, 200));
    return picture;
}

TEST(PictureToolsTest, ATracedRegionIsShownThenAddedAsAPolygonByAClickOrReturn)
{
    // The corners lie on the edges between pixels, so right and bottom are one past the last blue
    // pixel: 20 + 40 = 60 and 30 + 25 = 55.
    const std::string block = "<area shape=\"poly\" coords=\"20,30,60,30,60,55,20,55\" href=\"b.html\" target=\"\">";
    for (const bool byReturn : {false, true}) {
        SCOPED_TRACE(byReturn ? "Return" : "a click");
        FakeContext context;
        context.showPicture(pictureWithBlock());
        TraceTool trace(context);
        context.tool = &trace;
        trace.start();
        // A click inside the block makes the trace but does not ask for the properties yet; that
        // waits until the trace is accepted.
        trace.release(at(30, 40));
        ASSERT_TRUE(trace.hasTrace());
        EXPECT_EQ(context.asked, 0);
        // The preview's outline over the block's top left corner.
        EXPECT_EQ(context.view().shownPixels(QRect(20, 30, 1, 1)).pixel(0, 0), context.view().penColour().rgb());

        context.answers.push_back(AreaFields{"block", "b.html", ""});
        if (byReturn) {
            // The key is offered twice, with the last argument false and then true. Both calls
            // must claim it, yet the checks below allow one added area and one undo step.
            EXPECT_TRUE(trace.key(Qt::Key_Return, Qt::NoModifier, false));
            EXPECT_TRUE(trace.key(Qt::Key_Return, Qt::NoModifier, true));
        } else {
            // The click is on white, far from the block. With a trace waiting it accepts that
            // trace and does not start another from here.
            trace.release(at(150, 100));
        }
        EXPECT_FALSE(trace.hasTrace());
        EXPECT_EQ(context.entries(), std::vector<std::string>{"POLY block"});
        EXPECT_EQ(context.lines(), std::vector<std::string>{block});
        EXPECT_EQ(context.document().history().count(), 1);
    }
}

TEST(PictureToolsTest, EscapeACancelledWaitOrARightClickTracesNothing)
{
    FakeContext context;
    context.showPicture(pictureWithBlock());
    TraceTool trace(context);
    context.tool = &trace;
    trace.start();
    // Without a trace the tool leaves Escape unclaimed, so the key stays free for others.
    EXPECT_FALSE(trace.key(Qt::Key_Escape, Qt::NoModifier, false)) << "nothing to let go yet";

    trace.release(at(30, 40));
    ASSERT_TRUE(trace.hasTrace());
    EXPECT_TRUE(trace.key(Qt::Key_Escape, Qt::NoModifier, true));
    EXPECT_FALSE(trace.hasTrace());
    // Counted from the start of the test: starting, tracing and letting go come to one redraw
    // request in all.
    EXPECT_EQ(context.redraws, 1);

    trace.release(at(30, 40, false, Qt::RightButton));
    EXPECT_FALSE(trace.hasTrace());
    // The wait is now reported as cancelled, so the same click that traced the block before must
    // leave no trace.
    context.cancelAside = true;
    trace.release(at(30, 40));
    EXPECT_FALSE(trace.hasTrace());
    EXPECT_EQ(context.asked, 0);
    EXPECT_TRUE(context.lines().empty());
}

// The tolerance joins colours near the seed's: the block's lighter border joins it at 32 and
// stays out at 8.
TEST(PictureToolsTest, TheToleranceDecidesWhichColoursJoinTheRegion)
{
    QImage picture = pictureWithBlock();
    // The top row differs from the block by 20 in each channel, which lies between the two
    // tolerances tried below. At 8 the region therefore begins at row 31 instead of 30.
    for (int x = 20; x < 60; ++x)
        picture.setPixel(x, 30, qRgb(30, 40, 220));
    for (const auto& [tolerance, coords] : {std::pair{32, "20,30,60,30,60,55,20,55"}, std::pair{8, "20,31,60,31,60,55,20,55"}}) {
        FakeContext context;
        context.showPicture(picture);
        TraceTool trace(context);
        trace.setTolerance(tolerance);
        // The first click traces and the second accepts. The second one's position, 0,0, plays no
        // part in the shape.
        trace.release(at(30, 40));
        context.answers.push_back(AreaFields{"", "", ""});
        trace.release(at(0, 0));
        // The checks after this read the first line, so the test must stop here if none was added.
        ASSERT_EQ(context.lines().size(), 1u);
        // The quotes are part of the text looked for, so the full list must match and not just a
        // stretch of a longer one.
        EXPECT_NE(context.lines()[0].find(std::string("coords=\"") + coords + "\""), std::string::npos) << context.lines()[0];
    }
    FakeContext context;
    TraceTool trace(context);
    // Values beyond the range of a colour channel are drawn back to its ends, 0 and 255, rather
    // than refused.
    trace.setTolerance(300);
    EXPECT_EQ(trace.tolerance(), 255);
    trace.setTolerance(-4);
    EXPECT_EQ(trace.tolerance(), 0);
}
