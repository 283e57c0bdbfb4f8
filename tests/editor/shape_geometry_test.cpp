/*
 * Drives the shape geometry functions with small tables of cases: reading a shape from an area
 * line, hit testing, placing and dragging handles, removing a vertex and writing the coordinates
 * back. Apart from one circle filled in by hand, the shapes are read from area lines by
 * readGeometry, so the later tests lean on what the reading cases establish. Results become text
 * through the describe overloads, or a line again through lineWithGeometry, and are compared
 * whole. The cases share constants but no changing state, so they can run in any order.
 */
#include "editor/shape_geometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// kMin lies one further from zero than kMax, and the limit cases rely on it: (kMax, 0) is on the
// rim of a circle of radius 2147483647 about the origin, while (kMin, 0), at distance 2147483648,
// is outside.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

std::string kindWord(ShapeKind kind)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a kind is added. The return after the switch also serves a value that matches no
    // enumerator.
    switch (kind) {
    case ShapeKind::Poly:
        return "POLY";
    case ShapeKind::Rect:
        return "RECT";
    case ShapeKind::Circ:
        return "CIRC";
    case ShapeKind::Other:
        break;
    }
    return "OTHER";
}

// "POLY 1,2 3,4", "CIRC 100,90 r30" or "nothing": one text, so a table row and a failure
// message show the whole shape.
std::string describe(const std::optional<ShapeGeometry>& shape)
{
    // An absent shape gets a word of its own, so a table can expect a refusal in the same column
    // as a shape's text.
    if (!shape)
        return "nothing";
    std::string text = kindWord(shape->kind);
    for (const OutlinePoint& point : shape->points)
        text += ' ' + std::to_string(point.x) + ',' + std::to_string(point.y);
    // The radius is written for circles alone; one left in a polygon or rectangle does not show in
    // the text, so these comparisons do not check it.
    if (shape->kind == ShapeKind::Circ)
        text += " r" + std::to_string(shape->radius);
    return text;
}

// The other arguments are fixed, so lines built here differ only by their coordinates. The drag
// test relies on that when it compares a rewritten line with a freshly built one.
std::string lineWith(const std::string& coords)
{
    return buildAreaLine("x", coords, "a", "");
}

// The shapes under test come from area lines, as the editor's do.
ShapeGeometry shapeOf(const std::string& entry, const std::string& coords)
{
    const std::optional<ShapeGeometry> shape = readGeometry(entry, lineWith(coords));
    // ADD_FAILURE marks the test as failed and carries on, since the fatal ASSERT macros cannot be
    // used in a function that returns a value. The default shape returned below only lets the
    // caller finish.
    if (!shape)
        ADD_FAILURE() << entry << " " << coords << " does not read";
    return shape.value_or(ShapeGeometry{});
}

// These words are part of the texts the handle test expects, such as "side0@60,80", so changing
// one means changing that table too.
const char* roleName(HandleRole role)
{
    switch (role) {
    case HandleRole::Corner:
        return "corner";
    case HandleRole::Side:
        return "side";
    case HandleRole::Centre:
        return "centre";
    case HandleRole::Rim:
        return "rim";
    case HandleRole::Vertex:
        return "vertex";
    case HandleRole::NewVertex:
        return "new";
    }
    return "?";
}

std::string describe(const Handle& handle)
{
    // The std::string from to_string makes the first + a concatenation, though roleName gives a
    // plain const char*. Side 1 at (110, 50) becomes "side1@110,50".
    return roleName(handle.role) + std::to_string(handle.index) + '@' + std::to_string(handle.at.x) + ','
        + std::to_string(handle.at.y);
}

// The order is kept, so comparing two such lists also checks the order in which handlesOf gives
// the handles.
std::vector<std::string> describe(const std::vector<Handle>& handles)
{
    std::vector<std::string> texts;
    for (const Handle& handle : handles)
        texts.push_back(describe(handle));
    return texts;
}

// One row holds the entry and coordinates to read and the text describe must give for the result,
// "nothing" where the line has to be refused.
struct ReadCase {
    const char* entry;
    const char* coords;
    const char* shape;
    // googletest finds this friend by argument-dependent lookup and uses it to show the row in its
    // output; without it the struct would be printed as raw bytes.
    friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.entry << " " << c.coords; }
};

class GeometryReading : public testing::TestWithParam<ReadCase> {};

TEST_P(GeometryReading, TakesTheShapeAsTheRedrawDoes)
{
    const ReadCase& c = GetParam();
    // readGeometry is called directly because a refusal is a valid outcome here, while shapeOf
    // would report it as a failure. The left side is a std::string, so the const char* is compared
    // by content and not by address.
    EXPECT_EQ(describe(readGeometry(c.entry, lineWith(c.coords))), c.shape);
}

// A space or a plus before a number is accepted, as in " -5,+6", but a space after it is not, as
// in "1 ,2". The numbers are bounded by 32 bits: -2147483648 is read, while 2147483648 and
// -2147483649 are refused. In "CIRC edge" each number fits by itself, but the right edge,
// 2147483647 + 1, does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeometryReading,
    testing::Values(ReadCase{"POLY roof", "10,20,30,40,50,5", "POLY 10,20 30,40 50,5"},
                    // Corners as the line gives them, not sorted.
                    ReadCase{"RECT door", "110,80,10,20", "RECT 110,80 10,20"},
                    ReadCase{"CIRC sun", "100,90,30", "CIRC 100,90 r30"},
                    ReadCase{"POLY signs", " -5,+6,7,-2147483648", "POLY -5,6 7,-2147483648"},
                    // The last item goes to y and is never read: m pairs are the points.
                    ReadCase{"POLY odd", "1,2,3,4,5", "POLY 1,2 3,4"},
                    ReadCase{"POLY odd", "1,2,3,4,junk", "POLY 1,2 3,4"},
                    ReadCase{"POLY one", "1,2,3", "POLY 1,2"},
                    ReadCase{"RECT extra", "1,2,3,4,5", "RECT 1,2 3,4"},
                    // Four items deal the radius out as the second y, as the redraw reads it.
                    ReadCase{"CIRC four", "100,100,30,40", "CIRC 100,100 r40"},
                    ReadCase{"POLY bad", "1,x,3,4", "nothing"},
                    ReadCase{"POLY blank", "1 ,2", "nothing"},
                    ReadCase{"POLY empty", "", "nothing"},
                    ReadCase{"POLY lone", "15", "nothing"},
                    ReadCase{"RECT short", "1,2,3", "nothing"},
                    ReadCase{"CIRC short", "5,6", "nothing"},
                    ReadCase{"CIRC bad", "5,6,r", "nothing"},
                    // The rewrite reads every pair, also those a rectangle does not draw.
                    ReadCase{"RECT tail", "1,2,3,4,x,6", "nothing"},
                    ReadCase{"POLY big", "2147483648,0", "nothing"},
                    ReadCase{"RECT small", "0,0,-2147483649,5", "nothing"},
                    // The circle's bounding square would leave 32 bits.
                    ReadCase{"CIRC edge", "2147483647,0,1", "nothing"},
                    ReadCase{"circ lower", "100,90,30", "nothing"},
                    ReadCase{"OVAL", "100,90,30", "nothing"},
                    ReadCase{"", "1,2,3,4", "nothing"}));

struct ContainsCase {
    const char* entry;
    const char* coords;
    OutlinePoint point;
    bool inside;
    friend void PrintTo(const ContainsCase& c, std::ostream* out)
    {
        *out << c.entry << " " << c.coords << " at " << c.point.x << "," << c.point.y;
    }
};

class PointInShapeGeometry : public testing::TestWithParam<ContainsCase> {};

TEST_P(PointInShapeGeometry, FollowsTheBrowsersHitRule)
{
    const ContainsCase& c = GetParam();
    // shapeOf reports a line that does not read, so a row expecting false cannot pass just because
    // its coordinates are broken.
    EXPECT_EQ(containsPoint(shapeOf(c.entry, c.coords), c.point), c.inside);
}

// A U open at the bottom (y grows downwards): the notch is x 10..20, y 10..30.
constexpr const char* kU = "0,0,30,0,30,30,20,30,20,10,10,10,10,30,0,30";
// A pentagram drawn in one stroke: its centre is wound twice.
constexpr const char* kStar = "100,0,159,181,5,69,195,69,41,181";
// The four corners of the whole coordinate range. Each side is 4294967295 long, so the product of
// two sides is about 1.8e19, beyond the 9.2e18 a signed 64-bit integer holds.
constexpr const char* kEverything = "-2147483648,-2147483648,2147483647,-2147483648,2147483647,2147483647,"
                                    "-2147483648,2147483647";
// The half of the plane below the diagonal from the top-left to the bottom-right extreme.
constexpr const char* kLowerHalf = "-2147483648,-2147483648,2147483647,2147483647,-2147483648,2147483647";

// Points on an edge or a corner count as inside and the next pixel does not: x 110 is in, 111 is
// out. Rectangles b and c cover the same area as a with their corners given in another order, so
// the hit test must not take the first point for the upper left.
INSTANTIATE_TEST_SUITE_P(
    Rectangle, PointInShapeGeometry,
    testing::Values(ContainsCase{"RECT a", "10,20,110,80", {60, 50}, true},
                    ContainsCase{"RECT a", "10,20,110,80", {10, 20}, true},
                    ContainsCase{"RECT a", "10,20,110,80", {110, 80}, true},
                    ContainsCase{"RECT a", "10,20,110,80", {60, 20}, true},
                    ContainsCase{"RECT a", "10,20,110,80", {110, 50}, true},
                    ContainsCase{"RECT a", "10,20,110,80", {9, 50}, false},
                    ContainsCase{"RECT a", "10,20,110,80", {60, 81}, false},
                    ContainsCase{"RECT a", "10,20,110,80", {111, 19}, false},
                    ContainsCase{"RECT b", "110,80,10,20", {60, 50}, true},
                    ContainsCase{"RECT b", "110,80,10,20", {10, 20}, true},
                    ContainsCase{"RECT b", "110,80,10,20", {111, 50}, false},
                    ContainsCase{"RECT c", "110,20,10,80", {10, 80}, true},
                    ContainsCase{"RECT c", "110,20,10,80", {60, 19}, false}));

// From (15, 20) a ray to the right meets the edges at x 20 and x 30, an even count, so the notch
// is outside; from (5, 20) it meets x 10, 20 and 30, an odd count. (15, 30) is level with the ends
// of both legs but on no edge, hence outside. The point of "POLY line" is exactly on its segment
// and still expects false, so counting edges as inside must not extend to two-point polygons.
INSTANTIATE_TEST_SUITE_P(
    Polygon, PointInShapeGeometry,
    testing::Values(ContainsCase{"POLY u", kU, {5, 20}, true}, ContainsCase{"POLY u", kU, {25, 20}, true},
                    ContainsCase{"POLY u", kU, {15, 5}, true},
                    ContainsCase{"POLY u", kU, {15, 20}, false},
                    ContainsCase{"POLY u", kU, {15, 30}, false},
                    // The notch's own edges and corners are the shape's.
                    ContainsCase{"POLY u", kU, {15, 10}, true},
                    ContainsCase{"POLY u", kU, {10, 20}, true},
                    ContainsCase{"POLY u", kU, {20, 30}, true},
                    ContainsCase{"POLY u", kU, {30, 30}, true},
                    ContainsCase{"POLY u", kU, {31, 15}, false},
                    ContainsCase{"POLY u", kU, {-1, 0}, false},
                    // Browsers fill by the even-odd rule: the star's middle, wound round twice, is a hole.
                    ContainsCase{"POLY star", kStar, {100, 100}, false},
                    ContainsCase{"POLY star", kStar, {100, 20}, true},
                    ContainsCase{"POLY star", kStar, {159, 181}, true},
                    ContainsCase{"POLY star", kStar, {100, 170}, false},
                    ContainsCase{"POLY star", kStar, {0, 0}, false},
                    // Clockwise and anticlockwise windings fill alike.
                    ContainsCase{"POLY cw", "0,0,10,0,10,10,0,10", {5, 5}, true},
                    // Nor on a polygon of two points, though the redraw draws its line.
                    ContainsCase{"POLY line", "0,0,10,10", {5, 5}, false},
                    ContainsCase{"POLY ccw", "0,0,0,10,10,10,10,0", {5, 5}, true},
                    ContainsCase{"POLY ccw", "0,0,0,10,10,10,10,0", {5, 11}, false}));

// The diagonal rows bracket the rim: 21 * 21 * 2 = 882 is within 30 * 30 = 900, while 22 * 22 * 2
// = 968 is beyond it. "CIRC neg" needs the sign of the radius looked at before squaring, since 0
// <= 25 would put its centre inside.
INSTANTIATE_TEST_SUITE_P(
    Circle, PointInShapeGeometry,
    testing::Values(ContainsCase{"CIRC a", "100,100,30", {100, 100}, true},
                    // A browser takes no point as inside a circle of no radius.
                    ContainsCase{"CIRC dot", "100,100,0", {100, 100}, false},
                    ContainsCase{"CIRC a", "100,100,30", {130, 100}, true},
                    ContainsCase{"CIRC a", "100,100,30", {100, 70}, true},
                    ContainsCase{"CIRC a", "100,100,30", {131, 100}, false},
                    ContainsCase{"CIRC a", "100,100,30", {100, 69}, false},
                    ContainsCase{"CIRC a", "100,100,30", {121, 121}, true},
                    ContainsCase{"CIRC a", "100,100,30", {122, 122}, false},
                    ContainsCase{"CIRC neg", "100,100,-5", {100, 100}, false}));

// Products of coordinate differences need more than 64 bits near these limits.
INSTANTIATE_TEST_SUITE_P(
    NearTheLimits, PointInShapeGeometry,
    testing::Values(ContainsCase{"RECT all", "2147483647,2147483647,-2147483648,-2147483648", {kMax, kMin}, true},
                    ContainsCase{"RECT all", "2147483647,2147483647,-2147483647,-2147483647", {kMin, 0}, false},
                    ContainsCase{"CIRC big", "0,0,2147483647", {kMax, 0}, true},
                    ContainsCase{"CIRC big", "0,0,2147483647", {kMin, 0}, false},
                    ContainsCase{"CIRC big", "0,0,2147483647", {kMin, kMin}, false},
                    ContainsCase{"CIRC big", "0,0,2147483647", {kMax, kMax}, false},
                    ContainsCase{"POLY all", kEverything, {0, 0}, true},
                    ContainsCase{"POLY all", kEverything, {kMin + 1, 0}, true},
                    ContainsCase{"POLY all", kEverything, {kMax, kMin}, true},
                    ContainsCase{"POLY half", kLowerHalf, {kMin + 1, kMax - 1}, true},
                    ContainsCase{"POLY half", kLowerHalf, {1, 0}, false},
                    ContainsCase{"POLY half", kLowerHalf, {kMax, 0}, false},
                    ContainsCase{"POLY half", kLowerHalf, {0, 0}, true}));

TEST(ShapeAtPoint, TakesTheFirstShapeInListOrderAndPassesOverBrokenLines)
{
    // Index 0 has a coordinate that is no number and index 1 an unknown kind, yet both keep their
    // places, so the circle must be reported as 2 and not as 0.
    const std::vector<std::string> entries{"POLY broken", "OVAL odd", "CIRC dot", "RECT big", "RECT under"};
    const std::vector<std::string> lines{lineWith("0,0,300,0,300,300,x,300"), lineWith("0,0,300,300"),
                                         lineWith("50,50,10"), lineWith("0,0,100,100"), lineWith("0,0,200,200")};
    const struct {
        OutlinePoint point;
        int index;
    } cases[] = {
        {{50, 50}, 2}, {{60, 50}, 2}, {{61, 50}, 3}, {{100, 100}, 3}, {{150, 150}, 4}, {{250, 250}, -1}, {{-1, 0}, -1},
    };
    // (60, 50) is on the circle's rim and gives 2; one pixel further only the rectangles are left
    // and the first of them wins. (250, 250) would lie in shapes 0 and 1 if they were read, so -1
    // shows that they are skipped.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.point.x << "," << c.point.y);
        EXPECT_EQ(shapeAt(entries, lines, c.point), c.index);
    }
    EXPECT_EQ(shapeAt({}, {}, {0, 0}), -1);
}

TEST(ShapeHandles, SitOnTheShapeAsItsLineGivesIt)
{
    const struct {
        const char* entry;
        const char* coords;
        std::vector<std::string> handles;
    } cases[] = {
        // Written from the lower right to the upper left: corner 0 is still (x1, y1).
        {"RECT r",
         "110,80,10,20",
         {"corner0@110,80", "corner1@10,80", "corner2@10,20", "corner3@110,20", "side0@60,80", "side1@10,50",
          "side2@60,20", "side3@110,50"}},
        {"RECT r",
         "10,20,110,80",
         {"corner0@10,20", "corner1@110,20", "corner2@110,80", "corner3@10,80", "side0@60,20", "side1@110,50",
          "side2@60,80", "side3@10,50"}},
        {"CIRC c", "100,90,30", {"centre0@100,90", "rim0@130,90"}},
        {"POLY p",
         "10,10,50,10,50,50",
         {"vertex0@10,10", "vertex1@50,10", "vertex2@50,50", "new0@30,10", "new1@50,30", "new2@30,30"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << " " << c.coords);
        // Corner 1 takes x from the second point and y from the first: (110, 80) and (10, 20) give
        // (10, 80). Side i is halfway between corner i and the next, so side 0 is at (60, 80). A
        // polygon's last new vertex wraps round: (50, 50) and (10, 10) give (30, 30).
        EXPECT_EQ(describe(handlesOf(shapeOf(c.entry, c.coords))), c.handles);
    }
}

std::optional<Handle> findHandle(const ShapeGeometry& shape, HandleRole role, int index)
{
    for (const Handle& handle : handlesOf(shape)) {
        // Both role and index have to match, because the numbering starts again at 0 for each
        // role: corner 0 and side 0 exist side by side.
        if (handle.role == role && handle.index == index)
            return handle;
    }
    return std::nullopt;
}

// One row names a handle by role and index, the point it is dragged to, and in dragged the
// coordinates the line must hold afterwards.
struct DragCase {
    const char* entry;
    const char* coords;
    HandleRole role;
    int index;
    OutlinePoint to;
    const char* dragged;
    friend void PrintTo(const DragCase& c, std::ostream* out)
    {
        *out << c.entry << " " << c.coords << " " << roleName(c.role) << c.index << " to " << c.to.x << "," << c.to.y;
    }
};

class HandleDrag : public testing::TestWithParam<DragCase> {};

TEST_P(HandleDrag, ReshapesOnlyWhatTheHandleHolds)
{
    const DragCase& c = GetParam();
    const ShapeGeometry shape = shapeOf(c.entry, c.coords);
    const std::optional<Handle> handle = findHandle(shape, c.role, c.index);
    // This has to be fatal: the handle is dereferenced below, and a role or index the shape does
    // not have leaves it empty.
    ASSERT_TRUE(handle);
    const std::string line = lineWith(c.coords);
    // The whole line is compared, so a drag that disturbed another attribute would fail as well as
    // one that moved the wrong coordinate.
    EXPECT_EQ(lineWithGeometry(line, dragHandle(shape, *handle, c.to)), lineWith(c.dragged));
}

// The target (7, 93) matches no coordinate of the rectangle, so a moved x or y shows.
INSTANTIATE_TEST_SUITE_P(
    Rectangle, HandleDrag,
    testing::Values(DragCase{"RECT a", "10,20,110,80", HandleRole::Corner, 2, {120, 90}, "10,20,120,90"},
                    DragCase{"RECT a", "10,20,110,80", HandleRole::Corner, 0, {7, 93}, "7,93,110,80"},
                    DragCase{"RECT a", "10,20,110,80", HandleRole::Corner, 1, {7, 93}, "10,93,7,80"},
                    DragCase{"RECT a", "10,20,110,80", HandleRole::Corner, 2, {7, 93}, "10,20,7,93"},
                    DragCase{"RECT a", "10,20,110,80", HandleRole::Corner, 3, {7, 93}, "7,20,110,93"},
                    DragCase{"RECT a", "10,20,110,80", HandleRole::Side, 0, {7, 93}, "10,93,110,80"},
                    DragCase{"RECT a", "10,20,110,80", HandleRole::Side, 1, {7, 93}, "10,20,7,80"},
                    DragCase{"RECT a", "10,20,110,80", HandleRole::Side, 2, {7, 93}, "10,20,110,93"},
                    DragCase{"RECT a", "10,20,110,80", HandleRole::Side, 3, {7, 93}, "7,20,110,80"},
                    // The corner under the pointer moves, whichever way round the line has them.
                    DragCase{"RECT b", "110,80,10,20", HandleRole::Corner, 0, {120, 90}, "120,90,10,20"},
                    DragCase{"RECT b", "110,80,10,20", HandleRole::Side, 1, {5, 0}, "110,80,5,20"}));

// The rim may be dropped in any direction from the centre and the radius stays a whole number:
// (103, 130) is about 30.15 away and gives 30, (60, 97) about 40.11 and gives 40. Dropped on the
// centre it gives 0, which is still written. Dragging the centre leaves the radius alone.
INSTANTIATE_TEST_SUITE_P(
    Circle, HandleDrag,
    testing::Values(DragCase{"CIRC c", "100,100,10", HandleRole::Rim, 0, {103, 130}, "100,100,30"},
                    DragCase{"CIRC c", "100,100,10", HandleRole::Rim, 0, {60, 97}, "100,100,40"},
                    DragCase{"CIRC c", "100,100,10", HandleRole::Rim, 0, {100, 100}, "100,100,0"},
                    DragCase{"CIRC c", "100,100,10", HandleRole::Centre, 0, {50, 60}, "50,60,10"}));

// A vertex handle replaces its point, while new vertex i is inserted behind vertex i, so three
// points become four and the later ones move up by one place.
INSTANTIATE_TEST_SUITE_P(
    Polygon, HandleDrag,
    testing::Values(DragCase{"POLY p", "10,10,50,10,50,50", HandleRole::Vertex, 1, {60, 0}, "10,10,60,0,50,50"},
                    DragCase{"POLY p", "10,10,50,10,50,50", HandleRole::NewVertex, 0, {30, 5},
                             "10,10,30,5,50,10,50,50"},
                    DragCase{"POLY p", "10,10,50,10,50,50", HandleRole::NewVertex, 1, {60, 30},
                             "10,10,50,10,60,30,50,50"},
                    // The closing edge's new vertex goes last, between the last vertex and the first.
                    DragCase{"POLY p", "10,10,50,10,50,50", HandleRole::NewVertex, 2, {20, 40},
                             "10,10,50,10,50,50,20,40"}));

TEST(HandleGrip, StaysUnderThePointerWhenDragged)
{
    const OutlinePoint to{7, 93};
    for (const ShapeGeometry& shape :
         {shapeOf("RECT a", "10,20,110,80"), shapeOf("RECT b", "110,80,10,20"), shapeOf("CIRC c", "100,100,10"),
          shapeOf("POLY p", "10,10,50,10,50,50")}) {
        for (const Handle& handle : handlesOf(shape)) {
            // The other roles do not follow the pointer in both directions. Side 0 of the first
            // rectangle dragged to (7, 93) ends at (60, 93), and a circle's rim handle stays level
            // with its centre.
            if (handle.role != HandleRole::Corner && handle.role != HandleRole::Centre
                && handle.role != HandleRole::Vertex)
                continue;
            SCOPED_TRACE(describe(shape) + " " + describe(handle));
            // The handle from before the drag is used to look up the new position, so its role and
            // index must still name the same spot. Corner 0 of "RECT b" goes from (110, 80) to (7,
            // 93), past the other corner's x of 10; sorting the corners would put it elsewhere.
            const OutlinePoint at = handlePosition(dragHandle(shape, handle, to), handle);
            EXPECT_EQ(at.x, to.x);
            EXPECT_EQ(at.y, to.y);
        }
    }
}

TEST(GeometryVertexRemoval, KeepsAtLeastThreeVertices)
{
    const struct {
        const char* entry;
        const char* coords;
        int index;
        const char* left;
    } cases[] = {
        {"POLY sq", "0,0,10,0,10,10,0,10", 0, "POLY 10,0 10,10 0,10"},
        {"POLY sq", "0,0,10,0,10,10,0,10", 2, "POLY 0,0 10,0 0,10"},
        {"POLY sq", "0,0,10,0,10,10,0,10", 3, "POLY 0,0 10,0 10,10"},
        {"POLY sq", "0,0,10,0,10,10,0,10", 4, "nothing"},
        {"POLY sq", "0,0,10,0,10,10,0,10", -1, "nothing"},
        {"POLY tri", "0,0,10,0,10,10", 0, "nothing"},
        {"POLY two", "0,0,10,0", 0, "nothing"},
        {"RECT r", "0,0,10,10", 0, "nothing"},
    };
    // Removal gives nothing when fewer than three vertices would be left, when the index is
    // outside the list (4 is one past the end of the square) or when the shape is no polygon. A
    // square can lose one vertex, a triangle none.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coords << " without " << c.index);
        EXPECT_EQ(describe(removeVertex(shapeOf(c.entry, c.coords), c.index)), c.left);
    }
}

TEST(LineWithGeometry, ReplacesOnlyTheCoordinatesInPlainDecimal)
{
    const struct {
        const char* entry;
        std::string line;
        std::string rewritten;
    } cases[] = {
        {"POLY a", "<area shape=\"poly\" coords=\"+5, 6,-7,8\" href=\"caf\xc3\xa9\xff\x80\" target=\"_blank\" x>",
         "<area shape=\"poly\" coords=\"5,6,-7,8\" href=\"caf\xc3\xa9\xff\x80\" target=\"_blank\" x>"},
        {"POLY b", "<AREA  SHAPE=POLY coords=\"1,2,3,4,5\">\t", "<AREA  SHAPE=POLY coords=\"1,2,3,4\">\t"},
        {"RECT c", "<area shape=\"rect\" coords=\"0110,+80, 10,20\" href=\"\" target=\"\">",
         "<area shape=\"rect\" coords=\"110,80,10,20\" href=\"\" target=\"\">"},
        {"CIRC d", "<area shape=\"circ\" coords=\" 100,100,+30\" href=\"q\" target=\"\">",
         "<area shape=\"circ\" coords=\"100,100,30\" href=\"q\" target=\"\">"},
    };
    // Quoting, letter case, spacing, the trailing tab and bytes that are not valid UTF-8 have to
    // come through unchanged. Within the coordinates, signs and blanks go, "0110" is read as
    // decimal 110 and not as octal, and an unpaired fifth item is dropped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<ShapeGeometry> shape = readGeometry(c.entry, c.line);
        ASSERT_TRUE(shape);
        EXPECT_EQ(lineWithGeometry(c.line, *shape), c.rewritten);
    }
}

TEST(LineWithGeometry, WritesACircleAsCentreAndRadius)
{
    // Filled in by hand because reading refuses a circle whose bounding square leaves 32 bits, and
    // here the lower edge would be at 40 + 2147483647. The single point is the centre.
    ShapeGeometry circle;
    circle.kind = ShapeKind::Circ;
    circle.points = {{-3, 40}};
    circle.radius = 2147483647;
    EXPECT_EQ(lineWithGeometry("<area shape=\"circ\" coords=\"1,2,3\" href=\"h\">", circle),
              "<area shape=\"circ\" coords=\"-3,40,2147483647\" href=\"h\">");
}

} // namespace
