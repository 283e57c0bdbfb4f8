/*
 * Checks the rules that constrain a shape while it is drawn or dragged: a square from a corner, a
 * line turned to a multiple of an angle, and a rectangle that keeps its proportions. Each rule has
 * a table of cases run by one parameterised test. Results are compared as text, so a failure shows
 * coordinates. Many cases sit at the ends of the 32-bit range, where a result has to be made to
 * fit.
 */
#include "editor/shape_constraints.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

// The ends of the range a coordinate can hold.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

std::string text(OutlinePoint p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

struct PointCase {
    OutlinePoint from;
    OutlinePoint pointer;
    OutlinePoint result;
    // GoogleTest finds PrintTo through the argument's type and uses it to describe the case;
    // without it the case would be shown as raw bytes.
    friend void PrintTo(const PointCase& c, std::ostream* out) { *out << text(c.from) << " to " << text(c.pointer); }
};

class SquareCorner : public testing::TestWithParam<PointCase> {};

TEST_P(SquareCorner, TakesTheLargerSideTowardsThePointer)
{
    const PointCase& c = GetParam();
    EXPECT_EQ(text(squareCorner(c.from, c.pointer)), text(c.result));
}

// From (10, 10) to (30, 15) is 20 across and 5 down, so the side is 20 and the corner (30, 30). In
// the last case the pointer is 2147483648 to the left, but there is only room for 2147483647
// downwards, so both sides take that and x stops at kMin + 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SquareCorner,
    testing::Values(PointCase{{10, 10}, {30, 15}, {30, 30}}, PointCase{{10, 10}, {15, -20}, {40, -20}},
                    PointCase{{10, 10}, {-5, 12}, {-5, 25}}, PointCase{{10, 10}, {-20, -5}, {-20, -20}},
                    PointCase{{-10, -10}, {-13, -30}, {-30, -30}},
                    // Level with the anchor: right or down.
                    PointCase{{10, 10}, {10, 40}, {40, 40}}, PointCase{{10, 10}, {-20, 10}, {-20, 40}},
                    PointCase{{10, 10}, {10, 10}, {10, 10}},
                    // Where the square would leave the range it is made smaller.
                    PointCase{{kMax - 5, 0}, {kMax, 100}, {kMax, 5}}, PointCase{{0, 0}, {kMin, 3}, {kMin + 1, kMax}}));

struct AngleCase {
    OutlinePoint from;
    OutlinePoint pointer;
    int step;
    OutlinePoint result;
    friend void PrintTo(const AngleCase& c, std::ostream* out)
    {
        *out << text(c.from) << " to " << text(c.pointer) << " step " << c.step;
    }
};

class AngleStep : public testing::TestWithParam<AngleCase> {};

// The pointer's distance from the start is kept and only its direction changes, then both
// coordinates are rounded. So (5, 4), at 38.7° and 6.4 away, turns to 45° and becomes (5, 5),
// since 6.4 x 0.707 is 4.5.
TEST_P(AngleStep, TurnsOntoTheNearestStepKeepingTheDistance)
{
    const AngleCase& c = GetParam();
    EXPECT_EQ(text(alongAngleStep(c.from, c.pointer, c.step)), text(c.result));
}

// For (100, 55) the angle is 28.8° and the distance 114.1, so at 30° the point is 98.8, 57.1 and
// rounds to (99, 57). With a step of 50, (100, -9) is at 354.9°, nearer to 350° than to a full
// turn, whereas (100, -5) is at 357.1° and goes level. A step of 0 leaves the pointer as it is,
// and so does a pointer on the start itself, which has no direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, AngleStep,
    testing::Values(AngleCase{{0, 0}, {3, 0}, 15, {3, 0}}, AngleCase{{0, 0}, {10, 1}, 15, {10, 0}},
                    AngleCase{{0, 0}, {1, 10}, 15, {0, 10}}, AngleCase{{0, 0}, {5, 4}, 15, {5, 5}},
                    AngleCase{{0, 0}, {7, -7}, 15, {7, -7}}, AngleCase{{0, 0}, {-7, 7}, 15, {-7, 7}},
                    AngleCase{{0, 0}, {-7, -7}, 15, {-7, -7}},
                    AngleCase{{-20, -20}, {-50, -21}, 15, {-50, -20}},
                    // Far out, the sine and cosine of 45° in doubles would round apart.
                    AngleCase{{0, 0}, {1000000000, 1000000001}, 15, {1000000001, 1000000001}},
                    AngleCase{{0, 0}, {-1000000000, -1000000001}, 15, {-1000000001, -1000000001}},
                    AngleCase{{0, 0}, {10, 3}, 45, {10, 0}}, AngleCase{{0, 0}, {-3, 10}, 90, {0, 10}},
                    // 30° and its mirror images about both axes and the diagonal.
                    AngleCase{{0, 0}, {100, 55}, 15, {99, 57}}, AngleCase{{0, 0}, {55, 100}, 15, {57, 99}},
                    AngleCase{{0, 0}, {100, -55}, 15, {99, -57}}, AngleCase{{0, 0}, {-100, 55}, 15, {-99, 57}},
                    // 0° is a multiple of a step that does not divide a turn, and nearer than 350°.
                    AngleCase{{0, 0}, {100, -5}, 50, {100, 0}}, AngleCase{{0, 0}, {100, -9}, 50, {99, -17}},
                    AngleCase{{5, 5}, {8, 9}, 0, {8, 9}}, AngleCase{{5, 5}, {5, 5}, 15, {5, 5}},
                    // Turned level, the pointer's distance would go one past the end of the range.
                    AngleCase{{kMax - 50, 0}, {kMax, 8}, 30, {kMax, 0}}));

// role and index together name the handle to drag, to is where the pointer goes, and dragged is
// the expected coordinate list.
struct ProportionCase {
    const char* entry;
    const char* coords;
    HandleRole role;
    int index;
    OutlinePoint to;
    const char* dragged;
    friend void PrintTo(const ProportionCase& c, std::ostream* out)
    {
        *out << c.entry << " " << c.coords << " handle " << static_cast<int>(c.role) << "/" << c.index << " to " << text(c.to);
    }
};

std::string coords(const ShapeGeometry& shape)
{
    std::string result;
    for (const OutlinePoint& p : shape.points)
        result += (result.empty() ? "" : ",") + text(p);
    // A circle's list is its centre followed by the radius, which is not among the points.
    if (shape.kind == ShapeKind::Circ)
        result += "," + std::to_string(shape.radius);
    return result;
}

// Goes through the text of an area line, so the cases can be written as coordinate lists. If the
// text does not read, the failure is recorded and an empty shape returned, as a function with a
// result can't use an ASSERT.
ShapeGeometry shapeOf(const std::string& entry, const std::string& coords)
{
    const std::optional<ShapeGeometry> shape = readGeometry(entry, buildAreaLine("x", coords, "a", ""));
    if (!shape)
        ADD_FAILURE() << entry << " " << coords << " does not read";
    return shape.value_or(ShapeGeometry{});
}

class ProportionalDrag : public testing::TestWithParam<ProportionCase> {};

// Dragging corner 2 of the 100 x 60 rectangle to (160, 90) asks for 150 across, 1.5 times, and 70
// down, 1.17 times. The larger factor wins, so the size becomes 150 x 90 and the corner (160,
// 110), with the opposite corner staying at (10, 20).
TEST_P(ProportionalDrag, ScalesBothSidesByTheLargerChange)
{
    const ProportionCase& c = GetParam();
    const ShapeGeometry shape = shapeOf(c.entry, c.coords);
    // A copy, so that it outlives the list of handles the loop goes through.
    std::optional<Handle> handle;
    for (const Handle& h : handlesOf(shape)) {
        if (h.role == c.role && h.index == c.index)
            handle = h;
    }
    // Stops here if no handle fits, before the empty optional is read below.
    ASSERT_TRUE(handle);
    EXPECT_EQ(coords(dragHandleKeepingProportions(shape, *handle, c.to)), c.dragged);
}

// 100 x 60 from (10, 20): 5 to 3.
INSTANTIATE_TEST_SUITE_P(
    Corners, ProportionalDrag,
    testing::Values(ProportionCase{"RECT a", "10,20,110,80", HandleRole::Corner, 2, {160, 90}, "10,20,160,110"},
                    ProportionCase{"RECT a", "10,20,110,80", HandleRole::Corner, 2, {120, 140}, "10,20,210,140"},
                    // Smaller: 55 of 60 down wins over 50 of 100 across; 91.67 across rounds to 92.
                    ProportionCase{"RECT a", "10,20,110,80", HandleRole::Corner, 2, {60, 75}, "10,20,102,75"},
                    // Past the held corner the rectangle turns over.
                    ProportionCase{"RECT a", "10,20,110,80", HandleRole::Corner, 2, {-40, 0}, "10,20,-40,-10"},
                    ProportionCase{"RECT a", "10,20,110,80", HandleRole::Corner, 2, {10, 50}, "10,20,60,50"},
                    ProportionCase{"RECT a", "10,20,110,80", HandleRole::Corner, 0, {110, 30}, "27,30,110,80"},
                    ProportionCase{"RECT a", "10,20,110,80", HandleRole::Corner, 0, {0, 30}, "0,14,110,80"},
                    ProportionCase{"RECT a", "10,20,110,80", HandleRole::Corner, 1, {130, 10}, "10,8,130,80"},
                    ProportionCase{"RECT a", "10,20,110,80", HandleRole::Corner, 3, {-10, 80}, "-10,20,110,92"},
                    // Written from the bottom right: corner 2 is (x2, y2) = (10, 20), held (110, 80).
                    ProportionCase{"RECT a", "110,80,10,20", HandleRole::Corner, 2, {-40, 0}, "110,80,-40,-10"},
                    // 2.5 down rounds to 3.
                    ProportionCase{"RECT a", "0,0,4,2", HandleRole::Corner, 2, {5, 1}, "0,0,5,3"},
                    // The width and height that fit in the range.
                    ProportionCase{"RECT a", "2147483600,0,2147483640,20", HandleRole::Corner, 2, {kMax, 100},
                                   "2147483600,0,2147483647,24"}));

// Where there are no proportions to keep, the drag moves just what the handle stands for. That
// holds for a side, a circle's rim and a polygon's corner, and also for a corner of a rectangle
// with no height, whose ratio of sides would need a division by zero. The rim at (103, 130) is
// 30.1 from the centre, so the radius is 30.
INSTANTIATE_TEST_SUITE_P(
    AsPlainDrag, ProportionalDrag,
    testing::Values(ProportionCase{"RECT a", "10,20,110,80", HandleRole::Side, 1, {150, 0}, "10,20,150,80"},
                    ProportionCase{"RECT a", "10,20,110,20", HandleRole::Corner, 2, {130, 50}, "10,20,130,50"},
                    ProportionCase{"CIRC a", "100,100,10", HandleRole::Rim, 0, {103, 130}, "100,100,30"},
                    ProportionCase{"POLY a", "10,10,50,10,50,50", HandleRole::Vertex, 1, {60, 0}, "10,10,60,0,50,50"}));

} // namespace
