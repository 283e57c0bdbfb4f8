/*
 * Pins down how a line's coordinate text becomes a drawn outline and how it is written back after
 * a move. The tables feed text through readCoordinates and hand the reading to planOutline,
 * rewriteLine or the checks, which is where a bad item is reported. An offset is subtracted from
 * the coordinates in planning and rewriting alike, so both describe the same moved shape. The
 * failure cases fix which item is reported first, because that depends on the order in which a
 * shape reads its items. The last tests cover the rubber band circle and the rounding rules of the
 * zoom.
 */
#include "editor/outline.h"
#include "editor/zoom.h"
#include "tests/support/error_of.h"

#include <gtest/gtest.h>

namespace {

// One row: the list entry that gives the kind, the line before the move, the offset, and the exact
// line expected back.
struct MovedCase {
    const char* entry;
    const char* line;
    std::int32_t ox;
    std::int32_t oy;
    const char* moved;
    // GoogleTest finds this by argument lookup and prints the line in a failure instead of the
    // bytes of the struct.
    friend void PrintTo(const MovedCase& c, std::ostream* out) { *out << c.line; }
};

class MovedLine : public testing::TestWithParam<MovedCase> {};

TEST_P(MovedLine, IsTheLineWithTheOffsetTakenAway)
{
    const MovedCase& c = GetParam();
    const CoordinateReading reading = readCoordinates(c.line);
    // The whole text is compared, so the attributes around the coordinates must come through
    // unchanged as well.
    EXPECT_EQ(rewriteLine(kindOf(c.entry), reading, c.ox, c.oy), c.moved);
}

// The offset is taken away: with 12,-3 the point 10,20 becomes 10 - 12 = -2 and 20 + 3 = 23. The
// rectangle's corners keep their order even where the first is the lower right one.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovedLine,
    testing::Values(
        MovedCase{"POLY a", "<area shape=\"poly\" coords=\"10,20,30,40,50,5\" href=\"u\" target=\"t\">", 0, 0,
                  "<area shape=\"poly\" coords=\"10,20,30,40,50,5\" href=\"u\" target=\"t\">"},
        MovedCase{"POLY a", "<area shape=\"poly\" coords=\"10,20,30,40,50,5\" href=\"u\" target=\"t\">", 12, -3,
                  "<area shape=\"poly\" coords=\"-2,23,18,43,38,8\" href=\"u\" target=\"t\">"},
        MovedCase{"RECT b", "<area shape=\"rect\" coords=\"50,40,10,20\" href=\"\" target=\"\">", -5, 5,
                  "<area shape=\"rect\" coords=\"55,35,15,15\" href=\"\" target=\"\">"},
        // The radius item is carried over as text.
        MovedCase{"CIRC c", "<area shape=\"circ\" coords=\"100,100, 30\" href=\"x\" target=\"\">", 7, 8,
                  "<area shape=\"circ\" coords=\"93,92, 30\" href=\"x\" target=\"\">"},
        // Plus signs and leading blanks come back as plain digits.
        MovedCase{"POLY d", "<area coords=\"+5, 6\">", 0, 0, "<area coords=\"5,6\">"},
        // An odd item count drops the last item.
        MovedCase{"POLY e", "<area coords=\"1,2,3,4,5\">", 0, 0, "<area coords=\"1,2,3,4\">"},
        // A kind that is not drawn is still rewritten like a polygon.
        MovedCase{"circ f", "<area shape=\"circ\" coords=\"100,100,30\">", 1, 1, "<area shape=\"circ\" coords=\"99,99\">"}));

using Points = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Turns the points into pairs, which GoogleTest can compare and print without further help.
Points pointsOf(const std::vector<OutlinePoint>& path)
{
    Points points;
    for (const OutlinePoint& point : path)
        points.emplace_back(point.x, point.y);
    return points;
}

// The circle's bounding square, top left and bottom right.
Points squareOf(const Outline& outline)
{
    return pointsOf({outline.ellipseTopLeft, outline.ellipseBottomRight});
}

// One row: the kind is given directly here, not derived from an entry. The square is compared for
// a circle and stays empty in the other rows.
struct PlanCase {
    const char* name;
    ShapeKind kind;
    const char* line;
    std::int32_t ox;
    std::int32_t oy;
    Points path;
    Points square;
    friend void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }
};

class OutlinePlan : public testing::TestWithParam<PlanCase> {};

TEST_P(OutlinePlan, IsTheShapeInDrawingOrderMinusTheOffset)
{
    const PlanCase& c = GetParam();
    const Outline outline = planOutline(c.kind, readCoordinates(c.line), c.ox, c.oy);
    EXPECT_EQ(outline.kind, c.kind);
    // The path is compared for each kind, so a circle and a kind that is not drawn must leave it
    // empty.
    EXPECT_EQ(pointsOf(outline.path), c.path);
    // Only a circle is drawn from its bounding square.
    if (c.kind == ShapeKind::Circ) {
        EXPECT_EQ(squareOf(outline), c.square);
    }
}

// The circle at 100,90 with offset 5,-5 has its centre moved to 95,95; radius 30 then gives the
// corners 65,65 and 125,125. The row names become test names, so they must be unique and hold no
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutlinePlan,
    testing::Values(
        // Four edges in click order: x1,y1 -> x1,y2 -> x2,y2 -> x2,y1 and back.
        PlanCase{"RectangleInClickOrder", ShapeKind::Rect, "<a coords=\"50,40,10,20\">", 0, 0,
                 {{50, 40}, {50, 20}, {10, 20}, {10, 40}, {50, 40}}, {}},
        PlanCase{"PolygonClosedWithoutTheOddLastItem", ShapeKind::Poly, "<a coords=\"1,2,3,4,5\">", 1, -1,
                 {{0, 3}, {2, 5}, {0, 3}}, {}},
        PlanCase{"CircleAsItsBoundingSquare", ShapeKind::Circ, "<a coords=\"100,90,30\">", 5, -5, {},
                 {{65, 65}, {125, 125}}},
        PlanCase{"KindThatIsNotDrawn", ShapeKind::Other, "<a coords=\"1,2,3,4\">", 0, 0, {}, {}}),
    [](const testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

// One row: only an x offset is kept, as the tests pass 0 for y. The message "no error" marks a
// line that must go through.
struct FailureCase {
    ShapeKind kind;
    const char* line;
    std::int32_t ox;
    const char* message;
    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.line; }
};

class OutlineFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(OutlineFailure, ReportsTheFirstItemThatFailsInDrawingOrder)
{
    const FailureCase& c = GetParam();
    // Read outside errorOf: a bad item must not fail here, but later, when the plan or the rewrite
    // turns it into a number.
    const CoordinateReading reading = readCoordinates(c.line);
    // Planning runs first, so its error wins; the rewrite gets its turn when the plan went
    // through, as with the kind that is not drawn.
    EXPECT_EQ(errorOf([&] {
                  planOutline(c.kind, reading, c.ox, 0);
                  rewriteLine(c.kind, reading, c.ox, 0);
              }),
              c.message);
    // The check in place of the rewrite must give the same message, so a caller can learn of a
    // failure without building the line.
    EXPECT_EQ(errorOf([&] {
                  planOutline(c.kind, reading, c.ox, 0);
                  checkRewrite(c.kind, reading, c.ox, 0);
              }),
              c.message);
}

// The number in the index message is not that of the missing item: a rectangle with three items
// lacks item 3, yet the message says 1, which fits counting in pairs. The overflow rows go past
// the 32 bit range by one: 2147483647 + 1 for the circle's right side and -2147483648 - 1 for the
// moved point.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutlineFailure,
    testing::Values(FailureCase{ShapeKind::Poly, "<a coords=\"\">", 0, "List index out of bounds (0)"},
                    FailureCase{ShapeKind::Poly, "<a coords=\"1,x,3,y\">", 0, "'x' is not a valid integer value"},
                    FailureCase{ShapeKind::Poly, "<a coords=\"1 ,2\">", 0, "'1 ' is not a valid integer value"},
                    FailureCase{ShapeKind::Rect, "<a coords=\"1,2,3\">", 0, "List index out of bounds (1)"},
                    FailureCase{ShapeKind::Rect, "<a coords=\"a,b,c,d\">", 0, "'a' is not a valid integer value"},
                    // Rectangle order: x1, y1, y2, then x2.
                    FailureCase{ShapeKind::Rect, "<a coords=\"1,2,q,w\">", 0, "'w' is not a valid integer value"},
                    FailureCase{ShapeKind::Circ, "<a coords=\"5,6\">", 0, "List index out of bounds (1)"},
                    FailureCase{ShapeKind::Circ, "<a coords=\"5,6,r\">", 0, "'r' is not a valid integer value"},
                    FailureCase{ShapeKind::Circ, "<a coords=\"2147483647,0,1\">", 0, "Integer overflow"},
                    FailureCase{ShapeKind::Poly, "<a coords=\"-2147483648,0\">", 1, "Integer overflow"},
                    // The rewrite reads every item, also of a shape that is not drawn.
                    FailureCase{ShapeKind::Other, "<a coords=\"1,2,zz,4\">", 0, "'zz' is not a valid integer value"},
                    FailureCase{ShapeKind::Rect, "<a coords=\"1,2,3,4,5,6\">", 0, "no error"},
                    FailureCase{ShapeKind::Rect, "<a coords=\"1,2,3,4,5\">", 0, "no error"}));

TEST(RewriteCheck, FailsOnTheItemsTheRewriteWouldFailOn)
{
    // This check takes no kind, so three items pass here although a rectangle could not be planned
    // from them. The bad sixth item still counts, as it completes a pair.
    const std::pair<const char*, const char*> cases[] = {
        {"<a coords=\"1,2,zz,4\">", "'zz' is not a valid integer value"},
        {"<a coords=\"1,2,3\">", "no error"},
        {"<a coords=\"1,2,3,4,5,x\">", "'x' is not a valid integer value"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(errorOf([line] { checkRewriteItems(readCoordinates(line)); }), message);
    }
}

TEST(RubberBand, TakesTheRadiusFromTheFartherAxis)
{
    // From the centre 100,100 a drag to 95,160 is 5 across and 60 down, so the radius is 60 and
    // the square runs from 40 to 160. The sign of a distance does not matter.
    const struct {
        std::int32_t dragX;
        std::int32_t dragY;
        Points square;
    } cases[] = {
        {130, 110, {{70, 70}, {130, 130}}},
        {95, 160, {{40, 40}, {160, 160}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dragged to " << c.dragX << "," << c.dragY);
        EXPECT_EQ(squareOf(rubberBand(100, 100, c.dragX, c.dragY)), c.square);
    }
}

TEST(ZoomRules, HalfRoundsOddOffsetsAwayFromZero)
{
    // Integer division would turn 1 into 0 and -3 into -1; the table asks for 1 and -2. Even
    // values are halved exactly.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {-1, -1}, {-2, -1}, {-3, -2}, {7, 4}};
    for (const auto& [d, h] : cases)
        EXPECT_EQ(half(d), h) << d;
}

TEST(ZoomRules, MappedPositionsFollowTheTable)
{
    // The positive rows go up in steps of two for four positions: 2 to 5 give 2, 6 to 9 give 4, 10
    // to 13 give 6. The negative rows are halved towards zero instead, so -3 gives -1.
    const std::pair<int, int> cases[] = {{0, 0},  {1, 0},   {2, 2},   {5, 2},   {6, 4},   {9, 4},  {10, 6},
                                         {13, 6}, {21, 10}, {-1, 0},  {-2, -1}, {-3, -1}, {-4, -2}, {-5, -2}};
    for (const auto& [v, mapped] : cases)
        EXPECT_EQ(zoomMap(v), mapped) << v;
}

} // namespace
