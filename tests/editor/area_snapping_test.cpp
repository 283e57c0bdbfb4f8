#include "editor/area_snapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Shapes = std::vector<std::optional<ShapeGeometry>>;

// The shapes under test come from area lines, as the editor's do.
std::optional<ShapeGeometry> shapeOf(const std::string& entry, const std::string& coords)
{
    const std::optional<ShapeGeometry> shape = readGeometry(entry, buildAreaLine("x", coords, "a", ""));
    if (!shape)
        ADD_FAILURE() << entry << " " << coords << " does not read";
    return shape;
}

// "vertex 0 @10,10", "edge 2 @400,50" or "nothing": one text, so a table row shows all of it.
std::string describe(const std::optional<SnapTarget>& target)
{
    if (!target)
        return "nothing";
    return std::string(target->onVertex ? "vertex " : "edge ") + std::to_string(target->shape) + " @"
        + std::to_string(target->at.x) + "," + std::to_string(target->at.y);
}

struct SnapCase {
    double x;
    double y;
    double reach;
    int skipped;
    const char* target;
    friend void PrintTo(const SnapCase& c, std::ostream* out)
    {
        *out << c.x << "," << c.y << " reach " << c.reach << " skipping " << c.skipped;
    }
};

const Shapes& smallMap()
{
    static const Shapes shapes{
        shapeOf("RECT a", "10,10,110,60"),
        shapeOf("POLY b", "200,10,260,10,230,70"),
        shapeOf("CIRC c", "400,100,50"),
        std::nullopt, // a shape whose line does not read
        // Shares shape 0's top left corner and part of its top side.
        shapeOf("RECT d", "50,30,10,10"),
        shapeOf("POLY e", "-100,-100,-40,-100,-40,-20"),
    };
    return shapes;
}

class SmallMapSnap : public testing::TestWithParam<SnapCase> {};

TEST_P(SmallMapSnap, FindsTheNearestVertexElseTheNearestEdge)
{
    const SnapCase& c = GetParam();
    EXPECT_EQ(describe(AreaSnapIndex(smallMap()).snap(c.x, c.y, c.reach, c.skipped)), c.target);
}

// At 400 % six screen pixels reach 1.5 picture pixels, and the pointer moves in quarters.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmallMapSnap,
    testing::Values(SnapCase{110, 60, 1.5, -1, "vertex 0 @110,60"},
                    SnapCase{111.25, 58.75, 1.5, -1, "edge 0 @110,59"},
                    // A half goes to the larger coordinate.
                    SnapCase{60.5, 10.75, 1.5, -1, "edge 0 @61,10"},
                    // The corner 5.1 away beats the side 1 away.
                    SnapCase{111, 15, 6, -1, "vertex 0 @110,10"},
                    SnapCase{111, 15, 5, -1, "edge 0 @110,15"},
                    // Equally near: the lower shape index, unless that shape is skipped.
                    SnapCase{10, 10, 1.5, -1, "vertex 0 @10,10"},
                    SnapCase{10, 10, 1.5, 0, "vertex 4 @10,10"},
                    SnapCase{30.25, 11, 2, -1, "edge 0 @30,10"},
                    SnapCase{30.25, 11, 2, 0, "edge 4 @30,10"},
                    // Equally near in full, though each edge's length leaves its own last bits.
                    SnapCase{30.25, 10.2, 1, -1, "edge 0 @30,10"},
                    SnapCase{110, 60, 1.5, 0, "nothing"},
                    // Polygon edges, the closing one too.
                    SnapCase{230.25, 11.5, 1.5, -1, "edge 1 @230,10"},
                    SnapCase{-71, -59, 1.5, -1, "edge 5 @-70,-60"},
                    SnapCase{-71, -59, 1.25, -1, "nothing"},
                    // Negative coordinates round as positive ones: a half to the larger.
                    SnapCase{-70.25, -101.5, 1.5, -1, "edge 5 @-70,-100"},
                    SnapCase{-70.5, -99, 1.5, -1, "edge 5 @-70,-100"},
                    SnapCase{-41, -21, 1.5, -1, "vertex 5 @-40,-20"},
                    // A circle: its centre is a vertex, its rim an edge.
                    SnapCase{401, 101, 1.5, -1, "vertex 2 @400,100"},
                    SnapCase{400, 47.5, 3, -1, "edge 2 @400,50"},
                    SnapCase{436, 136, 1, -1, "edge 2 @435,135"},
                    SnapCase{400, 135, 16, -1, "edge 2 @400,150"},
                    SnapCase{400, 120, 20, -1, "vertex 2 @400,100"},
                    // Exactly at reach counts, a quarter more does not.
                    SnapCase{113, 60, 3, -1, "vertex 0 @110,60"},
                    SnapCase{113, 60, 2.75, -1, "nothing"},
                    SnapCase{60, 62.5, 2.5, -1, "edge 0 @60,60"},
                    SnapCase{60, 62.5, 2.25, -1, "nothing"},
                    SnapCase{1000, 1000, 6, -1, "nothing"},
                    SnapCase{60, 30, -1, -1, "nothing"},
                    SnapCase{NAN, 30, 6, -1, "nothing"}));

// The whole 32-bit plane, the half below its diagonal, and the largest circle round the middle.
const Shapes& limitMap()
{
    static const Shapes shapes{
        shapeOf("RECT all", "-2147483648,-2147483648,2147483647,2147483647"),
        shapeOf("POLY half", "-2147483648,-2147483648,2147483647,2147483647,-2147483648,2147483647"),
        shapeOf("CIRC big", "0,0,2147483647"),
    };
    return shapes;
}

class LimitMapSnap : public testing::TestWithParam<SnapCase> {};

TEST_P(LimitMapSnap, StaysExactAtTheEndsOfTheRange)
{
    const SnapCase& c = GetParam();
    EXPECT_EQ(describe(AreaSnapIndex(limitMap()).snap(c.x, c.y, c.reach, c.skipped)), c.target);
}

// Products of coordinate differences there need more than 64 bits, and an edge 2^32 long must
// still give the pointer's nearest point to the pixel.
INSTANTIATE_TEST_SUITE_P(
    Cases, LimitMapSnap,
    testing::Values(SnapCase{1234567.25, 2147483646.5, 1.5, -1, "edge 0 @1234567,2147483647"},
                    SnapCase{-2147483647.75, -5.5, 1.5, -1, "edge 0 @-2147483648,-5"},
                    SnapCase{-2147483647.75, -5.5, 1.5, 0, "edge 1 @-2147483648,-5"},
                    SnapCase{2147483647.25, -2147483647.75, 1.5, -1, "vertex 0 @2147483647,-2147483648"},
                    SnapCase{1000.25, 999.5, 1, -1, "edge 1 @1000,1000"},
                    SnapCase{2147483000.25, 2147482999.5, 1, -1, "edge 1 @2147483000,2147483000"},
                    SnapCase{-2147483646.5, 0.25, 1, -1, "edge 2 @-2147483647,0"},
                    SnapCase{0.5, 0.5, 1, -1, "vertex 2 @0,0"}));

TEST(AreaSnapIndexWithoutShapes, SnapsNothing)
{
    EXPECT_EQ(describe(AreaSnapIndex().snap(0, 0, 10)), "nothing");
    EXPECT_EQ(describe(AreaSnapIndex(Shapes{std::nullopt, std::nullopt}).snap(0, 0, 10)), "nothing");
}

// A map as a user might draw it over a 4000 x 3000 picture: small polygons of one to ten
// points, rectangles and circles, a few shapes across most of the picture, a few that do not read.
Shapes randomMap(std::mt19937& random, int count)
{
    const auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    Shapes shapes;
    for (int i = 0; i < count; ++i) {
        if (number(0, 19) == 0) {
            shapes.push_back(std::nullopt);
            continue;
        }
        const int spread = number(0, 49) == 0 ? 3000 : 100;
        const int x = number(0, 4000);
        const int y = number(0, 3000);
        const auto near = [&] { return OutlinePoint{x + number(-spread, spread), y + number(-spread, spread)}; };
        ShapeGeometry shape;
        switch (number(0, 2)) {
        case 0:
            shape.kind = ShapeKind::Poly;
            for (int k = number(1, 10); k > 0; --k)
                shape.points.push_back(near());
            break;
        case 1:
            shape.kind = ShapeKind::Rect;
            shape.points = {near(), near()};
            break;
        default:
            shape.kind = ShapeKind::Circ;
            shape.points = {{x, y}};
            shape.radius = number(0, spread);
            break;
        }
        shapes.push_back(shape);
    }
    return shapes;
}

struct Found {
    double distance = std::numeric_limits<double>::infinity();
    int shape = -1;
    double x = 0;
    double y = 0;
};

// Every vertex, then every edge of every shape, measured one by one in the plainest way.
std::optional<SnapTarget> snapByLookingAtEverything(const Shapes& shapes, double x, double y, double reach,
                                                    int skipped)
{
    Found vertex;
    Found edge;
    const auto offer = [&](Found& best, int shape, double distance, double px, double py) {
        if (distance <= reach && distance < best.distance - 1e-6)
            best = {distance, shape, px, py};
    };
    for (int i = 0; i < static_cast<int>(shapes.size()); ++i) {
        if (!shapes[i] || i == skipped)
            continue;
        const ShapeGeometry& shape = *shapes[i];
        std::vector<OutlinePoint> corners = shape.points;
        if (shape.kind == ShapeKind::Rect) {
            const OutlinePoint a = shape.points[0];
            const OutlinePoint b = shape.points[1];
            corners = {a, {b.x, a.y}, b, {a.x, b.y}};
        }
        for (const OutlinePoint& v : corners)
            offer(vertex, i, std::hypot(x - v.x, y - v.y), v.x, v.y);
        if (shape.kind == ShapeKind::Circ) {
            const OutlinePoint c = shape.points[0];
            const double length = std::hypot(x - c.x, y - c.y);
            if (shape.radius > 0 && length > 0)
                offer(edge, i, std::abs(length - shape.radius), c.x + (x - c.x) * shape.radius / length,
                      c.y + (y - c.y) * shape.radius / length);
            continue;
        }
        for (std::size_t k = 0; corners.size() >= 2 && k < corners.size(); ++k) {
            const OutlinePoint a = corners[k];
            const OutlinePoint b = corners[(k + 1) % corners.size()];
            const double dx = double(b.x) - a.x;
            const double dy = double(b.y) - a.y;
            const double lengthSquared = dx * dx + dy * dy;
            const double t =
                lengthSquared == 0 ? 0 : std::clamp(((x - a.x) * dx + (y - a.y) * dy) / lengthSquared, 0.0, 1.0);
            const double px = a.x + t * dx;
            const double py = a.y + t * dy;
            offer(edge, i, std::hypot(x - px, y - py), px, py);
        }
    }
    if (vertex.shape >= 0)
        return SnapTarget{{std::int32_t(vertex.x), std::int32_t(vertex.y)}, true, vertex.shape};
    if (edge.shape >= 0)
        return SnapTarget{{std::int32_t(std::floor(edge.x + 0.5)), std::int32_t(std::floor(edge.y + 0.5))}, false,
                          edge.shape};
    return std::nullopt;
}

// Pointers anywhere and pointers near a vertex, at reaches from 800 % to 12.5 %, some dragging
// a shape: the index finds what looking at every shape finds.
TEST(AreaSnapIndexOnARandomMap, FindsWhatLookingAtEveryShapeFinds)
{
    std::mt19937 random(20240722);
    const Shapes shapes = randomMap(random, 1000);
    const AreaSnapIndex index(shapes);
    const double reaches[] = {0.75, 1.5, 6, 48};
    int onVertex = 0;
    int onEdge = 0;
    for (int query = 0; query < 4000; ++query) {
        const double reach = reaches[query % 4];
        double x = std::uniform_real_distribution<double>(-100, 4100)(random);
        double y = std::uniform_real_distribution<double>(-100, 3100)(random);
        const int shape = std::uniform_int_distribution<int>(0, 999)(random);
        if (query % 2 == 0 && shapes[shape]) {
            const OutlinePoint v = shapes[shape]->points[0];
            std::uniform_real_distribution<double> offset(-1.5 * reach, 1.5 * reach);
            x = v.x + offset(random);
            y = v.y + offset(random);
        }
        const int skipped = query % 3 == 0 ? shape : -1;
        SCOPED_TRACE(testing::Message() << x << "," << y << " reach " << reach << " skipping " << skipped);
        const std::optional<SnapTarget> found = index.snap(x, y, reach, skipped);
        ASSERT_EQ(describe(found), describe(snapByLookingAtEverything(shapes, x, y, reach, skipped)));
        onVertex += found && found->onVertex;
        onEdge += found && !found->onVertex;
    }
    // Both rules were put to the test.
    EXPECT_GT(onVertex, 200);
    EXPECT_GT(onEdge, 200);
}

} // namespace
