/*
 * Checks traceRegion, which finds the region of like colour around a seed pixel and returns its
 * outer outline as a polygon. Small pictures drawn in text pin exact corners, with simplifying
 * turned off. A large ragged blob is checked by properties instead: distance from the exact
 * outline, order of the corners, their number and the area. The helpers for those measures are
 * written here on their own, so they don't lean on the code under test. The last test stops a
 * trace at each point where it asks whether to go on.
 */
#include "editor/region_trace.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<int, int>>;

// Paper and ink differ by 223 in red, 191 in green and 127 in blue, far apart for a small colour
// tolerance.
constexpr QRgb paper = 0xFFFFFFFF;
constexpr QRgb ink = 0xFF204080;

// Pairs can be compared and printed by GoogleTest as they are, which gives readable failures.
Points pointsOf(const TracedPolygon& traced)
{
    Points points;
    for (const OutlinePoint& point : traced.points)
        points.emplace_back(point.x, point.y);
    return points;
}

// A picture drawn in text, a character a pixel: '#' ink, anything else paper.
QImage drawn(const std::vector<std::string_view>& rows)
{
    // The first row sets the width, so there must be at least one row and the others must be no
    // shorter.
    QImage picture(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#' ? ink : paper);
    }
    return picture;
}

// Every corner of the outline, nothing simplified away.
TracedPolygon exactTrace(const QImage& picture, QPoint seed)
{
    // Only the tolerance is changed; the other settings, the point cap among them, keep their
    // defaults.
    TraceSettings settings;
    settings.simplifyTolerance = 0;
    return traceRegion(picture, seed, settings);
}

TEST(RegionTraceTest, ARectangleGivesItsFourCorners)
{
    // The ink fills columns 10 to 19 and rows 5 to 9. Corners lie on pixel edges, not pixel
    // centres, so the right side is at 20 and the bottom at 10.
    QImage picture(30, 15, QImage::Format_RGB32);
    picture.fill(paper);
    for (int y = 5; y <= 9; ++y) {
        for (int x = 10; x <= 19; ++x)
            picture.setPixel(x, y, ink);
    }
    const TracedPolygon traced = traceRegion(picture, QPoint(14, 7));
    EXPECT_EQ(pointsOf(traced), (Points{{10, 5}, {20, 5}, {20, 10}, {10, 10}}));
    EXPECT_FALSE(traced.cancelled);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores,
// and must differ from the others in the suite.
struct OutlineCase {
    const char* name;
    std::vector<std::string_view> rows;
    QPoint seed;
    Points corners; // clockwise from the top row's left end
};

class RegionOutlineTest : public testing::TestWithParam<OutlineCase> {};

TEST_P(RegionOutlineTest, TracesTheOuterOutlineAlongPixelEdges)
{
    const OutlineCase& c = GetParam();
    // The lists are compared point by point, so the starting corner and the direction are pinned
    // as well as the shape.
    EXPECT_EQ(pointsOf(exactTrace(drawn(c.rows), c.seed)), c.corners);
}

// Pixels join across their edges, not their corners. In the last shape the paper pixel in the
// middle meets the outside only at the corner point (2, 2), yet it is not left out as a hole: the
// outline runs into it and passes (2, 2) twice. In the island case the seed is on the paper, so
// the region reaches the picture's edges and the ink inside it is ignored.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RegionOutlineTest,
    testing::Values(
        OutlineCase{"OnePixel", {"...", ".#.", "..."}, {1, 1}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}},
        OutlineCase{"HoleLeftOut", {"......", ".####.", ".#..#.", ".####.", "......"}, {4, 3},
                    {{1, 1}, {5, 1}, {5, 4}, {1, 4}}},
        OutlineCase{"AroundAnIslandAlongThePictureEdges", {"....", ".##.", "...."}, {0, 2},
                    {{0, 0}, {4, 0}, {4, 3}, {0, 3}}},
        OutlineCase{"AlongLeftAndBottomEdges", {"#...", "#...", "####"}, {3, 2},
                    {{0, 0}, {1, 0}, {1, 2}, {4, 2}, {4, 3}, {0, 3}}},
        OutlineCase{"IntoTheGapOfAU", {"#.#", "###"}, {1, 1},
                    {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 0}, {3, 0}, {3, 2}, {0, 2}}},
        OutlineCase{"DiagonalNeighbourNotJoined", {"##..", "##..", "..##", "..##"}, {0, 1},
                    {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        OutlineCase{"OtherDiagonalNeighbourNotJoined", {"##..", "##..", "..##", "..##"}, {3, 3},
                    {{2, 2}, {4, 2}, {4, 4}, {2, 4}}},
        OutlineCase{"DiagonalGapToTheOutsideIsNotAHole", {"###", "#.#", "##."}, {0, 0},
                    {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 3}, {0, 3}}}),
    [](const testing::TestParamInfo<OutlineCase>& info) { return info.param.name; });

// With joined set, the other colour must belong to the seed's region; otherwise the region must
// end where that colour starts.
struct ColourCase {
    const char* name;
    QImage::Format format;
    QRgb seed;
    QRgb other;
    int tolerance;
    bool joined;
};

class RegionColourTest : public testing::TestWithParam<ColourCase> {};

// Columns of the seed's colour, then of the other, split at each column in turn (runs are
// compared several pixels at a time): one region, or the seed's columns alone.
TEST_P(RegionColourTest, JoinsAPixelWhenEveryChannelIsWithinTheTolerance)
{
    const ColourCase& c = GetParam();
    TraceSettings settings;
    settings.colourTolerance = c.tolerance;
    settings.simplifyTolerance = 0;
    constexpr int width = 12;
    // The split starts at 1, so the seed at (0, 0) has the seed's colour in every round. Going
    // through every column puts the change of colour at each place within a group of pixels
    // compared together.
    for (int split = 1; split < width; ++split) {
        // Filled in a format with plain alpha and converted afterwards, so that each case states
        // its colours in the same way whatever format is traced.
        QImage picture(width, 4, QImage::Format_ARGB32);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, x < split ? c.seed : c.other);
        }
        // The expected right side: with the split at 5 it is 12 if the colours join and 5 if they
        // don't.
        const int right = c.joined ? width : split;
        EXPECT_EQ(pointsOf(traceRegion(picture.convertToFormat(c.format), QPoint(0, 0), settings)),
                  (Points{{0, 0}, {right, 0}, {right, 4}, {0, 4}}))
            << "split at " << split;
    }
}

// The tolerance itself still joins: from 100, a red of 132 is within 32 and 133 is not; downwards,
// a green of 68 is and 67 is not. The cases at white and black have a range that ends exactly at
// 255 or 0, where channel arithmetic could wrap round. Alpha counts like a colour: 200 to 168
// joins, 167 does not.
INSTANTIATE_TEST_SUITE_P(
    Colours, RegionColourTest,
    testing::Values(ColourCase{"RedUpToTolerance", QImage::Format_RGB32, qRgb(100, 100, 100), qRgb(132, 100, 100), 32, true},
                    ColourCase{"RedPastTolerance", QImage::Format_RGB32, qRgb(100, 100, 100), qRgb(133, 100, 100), 32, false},
                    ColourCase{"GreenDownToTolerance", QImage::Format_RGB32, qRgb(100, 100, 100), qRgb(100, 68, 100), 32, true},
                    ColourCase{"GreenPastTolerance", QImage::Format_RGB32, qRgb(100, 100, 100), qRgb(100, 67, 100), 32, false},
                    ColourCase{"BluePastTolerance", QImage::Format_RGB32, qRgb(100, 100, 100), qRgb(100, 100, 133), 32, false},
                    ColourCase{"NoToleranceNoDifference", QImage::Format_RGB32, qRgb(10, 20, 30), qRgb(10, 20, 31), 0, false},
                    ColourCase{"ToleranceUpToWhite", QImage::Format_RGB32, qRgb(250, 250, 250), qRgb(255, 255, 255), 5, true},
                    ColourCase{"ToleranceDownToBlack", QImage::Format_RGB32, qRgb(5, 5, 5), qRgb(0, 0, 0), 5, true},
                    ColourCase{"WholeRangeJoinsAll", QImage::Format_RGB32, qRgb(0, 0, 0), qRgb(255, 255, 255), 255, true},
                    ColourCase{"AlphaUpToTolerance", QImage::Format_ARGB32, qRgba(100, 100, 100, 200), qRgba(100, 100, 100, 168), 32, true},
                    ColourCase{"AlphaPastTolerance", QImage::Format_ARGB32, qRgba(100, 100, 100, 200), qRgba(100, 100, 100, 167), 32, false},
                    // Half see-through: premultiplied, the reds would be 50 and 70.
                    ColourCase{"PremultipliedComparedAsSeen", QImage::Format_ARGB32_Premultiplied, qRgba(100, 0, 0, 128),
                               qRgba(140, 0, 0, 128), 32, false},
                    ColourCase{"GreyLevels", QImage::Format_Grayscale8, qRgb(100, 100, 100), qRgb(120, 120, 120), 32, true},
                    ColourCase{"PackedColours", QImage::Format_RGB888, qRgb(100, 100, 100), qRgb(100, 100, 140), 32, false}),
    [](const testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

TEST(RegionTraceTest, ASeedOutsideThePictureGivesNoRegion)
{
    // The picture is 4 x 3, so x = 4 and y = 3 are the first column and row past it.
    const QImage picture = drawn({"####", "####", "####"});
    for (const QPoint seed : {QPoint(-1, 0), QPoint(0, -1), QPoint(4, 0), QPoint(0, 3), QPoint(-100, 500)}) {
        const TracedPolygon traced = traceRegion(picture, seed);
        EXPECT_TRUE(traced.points.empty()) << seed.x() << "," << seed.y();
        EXPECT_FALSE(traced.cancelled);
    }
    // A null picture has no pixel at all, so even (0, 0) lies outside it.
    EXPECT_TRUE(traceRegion(QImage(), QPoint(0, 0)).points.empty());
}

// A blob of grainy ink with a ragged, wavy edge on paper: hundreds of corners to simplify.
QImage raggedBlob()
{
    QImage picture(160, 140, QImage::Format_RGB32);
    // The fixed seed makes the blob the same in each run of a build. The standard leaves the
    // distributions' method to the library, and the order of the three draws in qRgb to the
    // compiler, so it may differ between platforms. Tests should therefore check properties of the
    // blob, not exact points.
    std::mt19937 random(42);
    std::uniform_real_distribution<double> ragged(-2.0, 2.0);
    std::uniform_int_distribution<int> grain(-10, 10);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const double dx = x - 80;
            const double dy = y - 70;
            // The edge has five waves and lies between 47 and 63 pixels from the middle, which is
            // 70 or more from the sides, so the blob never reaches the picture's border. The noise
            // is drawn anew for each pixel, so loose specks and holes can appear near the edge.
            const double edge = 55 + 6 * std::sin(5 * std::atan2(dy, dx)) + ragged(random);
            const bool inside = std::hypot(dx, dy) < edge;
            // Grain of 10 either way puts any two ink pixels at most 20 apart in a channel, while
            // the brightest green, 150, is still 105 below paper.
            picture.setPixel(x, y, inside ? qRgb(60 + grain(random), 140 + grain(random), 90 + grain(random)) : paper);
        }
    }
    return picture;
}

// At least 47 pixels inside the edge, so the seed is on ink whatever the noise.
const QPoint blobMiddle(80, 70);

// Projects p onto the line and clamps the result to the segment's ends. For a segment from (0, 0)
// to (10, 0), the point (3, 4) is 4 away, and (13, 4) is 5 away, measured from the end. The ends
// must differ, or the division is 0 by 0.
double distanceToSegment(OutlinePoint p, OutlinePoint a, OutlinePoint b)
{
    const double abX = b.x - a.x;
    const double abY = b.y - a.y;
    const double along = std::clamp(((p.x - a.x) * abX + (p.y - a.y) * abY) / (abX * abX + abY * abY), 0.0, 1.0);
    return std::hypot(p.x - (a.x + along * abX), p.y - (a.y + along * abY));
}

// The modulo joins the last corner to the first, closing the polygon. With no corners the distance
// stays infinite, so a comparison with a tolerance fails.
double distanceToPolygon(OutlinePoint p, const std::vector<OutlinePoint>& polygon)
{
    double nearest = HUGE_VAL;
    for (std::size_t i = 0; i < polygon.size(); ++i)
        nearest = std::min(nearest, distanceToSegment(p, polygon[i], polygon[(i + 1) % polygon.size()]));
    return nearest;
}

// Walks through whole once, looking for each point after the last one found, so points may be
// missing but not swapped. It does not wrap round: a polygon that began at a later corner and came
// back to the first would be refused.
bool isInOrderWithin(const Points& part, const Points& whole)
{
    auto from = whole.begin();
    for (const auto& point : part) {
        from = std::find(from, whole.end(), point);
        if (from == whole.end())
            return false;
        // Steps past the match so that a corner can't serve twice, which matters where an outline
        // passes a point two times.
        ++from;
    }
    return true;
}

// The shoelace sum gives twice the area with a sign for the direction, and the absolute value
// drops the sign. The rectangle (10, 5), (20, 5), (20, 10), (10, 10) sums to -50 + 100 + 100 - 50
// = 100, so its area is 50.
double area(const std::vector<OutlinePoint>& polygon)
{
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const OutlinePoint& a = polygon[i];
        const OutlinePoint& b = polygon[(i + 1) % polygon.size()];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return std::abs(twice) / 2;
}

class RegionSimplifyTest : public testing::TestWithParam<double> {};

// Each corner of the exact outline is within the tolerance of the polygon (and so is every
// edge between them, a straight line), and the polygon keeps corners of the outline in order.
TEST_P(RegionSimplifyTest, KeepsWithinTheToleranceOfTheOutline)
{
    const double tolerance = GetParam();
    const QImage picture = raggedBlob();
    const TracedPolygon exact = exactTrace(picture, blobMiddle);
    TraceSettings settings;
    settings.simplifyTolerance = tolerance;
    // Set far above the number of corners, so that the cap can't raise the tolerance being tested.
    settings.pointCap = 100000;
    const TracedPolygon simplified = traceRegion(picture, blobMiddle, settings);

    // Makes sure the blob is ragged enough for the checks below to mean something.
    ASSERT_GT(exact.points.size(), 400u);
    EXPECT_LT(simplified.points.size(), exact.points.size());
    EXPECT_TRUE(isInOrderWithin(pointsOf(simplified), pointsOf(exact)));
    // The small addition allows for rounding in the distance, which may land a hair above the
    // tolerance.
    for (const OutlinePoint& corner : exact.points)
        ASSERT_LE(distanceToPolygon(corner, simplified.points), tolerance + 1e-9) << corner.x << "," << corner.y;
}

INSTANTIATE_TEST_SUITE_P(Tolerances, RegionSimplifyTest, testing::Values(0.5, 1.0, 2.5, 6.0));

TEST(RegionTraceTest, ALargerToleranceKeepsFewerPoints)
{
    const QImage picture = raggedBlob();
    // The largest value there is, so the first round passes; after that each tolerance must give
    // strictly fewer points than the one before.
    std::size_t before = SIZE_MAX;
    for (const double tolerance : {0.0, 0.5, 1.0, 2.5, 6.0}) {
        TraceSettings settings;
        settings.simplifyTolerance = tolerance;
        const std::size_t now = traceRegion(picture, blobMiddle, settings).points.size();
        EXPECT_LT(now, before) << tolerance;
        before = now;
    }
}

// However few points are allowed, the polygon still covers about the blob.
TEST(RegionTraceTest, RaisesTheToleranceToKeepToThePointCap)
{
    const QImage picture = raggedBlob();
    const TracedPolygon exact = exactTrace(picture, blobMiddle);
    // The number of points must land in the upper half of what the cap allows: 7 to 12 for 12, 21
    // to 40 for 40, 76 to 150 for 150. The lower bound catches a tolerance raised in steps that
    // are too coarse.
    for (const int cap : {12, 40, 150}) {
        TraceSettings settings;
        settings.pointCap = cap;
        const TracedPolygon capped = traceRegion(picture, blobMiddle, settings);
        EXPECT_LE(capped.points.size(), static_cast<std::size_t>(cap));
        EXPECT_GT(capped.points.size(), static_cast<std::size_t>(cap / 2)) << "raised further than needed";
        EXPECT_TRUE(isInOrderWithin(pointsOf(capped), pointsOf(exact)));
        EXPECT_NEAR(area(capped.points) / area(exact.points), 1.0, 0.1) << cap;
    }
}

TEST(RegionTraceTest, NeverFewerThanThreePoints)
{
    const QImage blob = raggedBlob();
    const QImage pixel = drawn({"...", ".#.", "..."});
    // A cap below three, even a negative one, has to act as three, since fewer points enclose
    // nothing.
    for (const int cap : {-1, 0, 2, 3}) {
        TraceSettings settings;
        settings.pointCap = cap;
        EXPECT_EQ(traceRegion(blob, blobMiddle, settings).points.size(), 3u) << cap;
    }
    TraceSettings loose;
    // A tolerance of 100 is larger than the single pixel and than the blob's radius, so by
    // distance alone almost no corner would need to stay.
    loose.simplifyTolerance = 100;
    EXPECT_EQ(traceRegion(pixel, QPoint(1, 1), loose).points.size(), 3u);
    EXPECT_EQ(traceRegion(blob, blobMiddle, loose).points.size(), 3u);
}

// A comb: a long outline to walk and many corners to simplify, after a fill of many pixels.
QImage comb()
{
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(paper);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The top ten rows are solid and join 100 teeth, each one pixel wide and 190 long, in
            // the even columns. The seed at (0, 0) is in the solid part.
            if (y < 10 || x % 2 == 0)
                picture.setPixel(x, y, ink);
        }
    }
    return picture;
}

// Stopped at any of the times it asks, the trace says so and gives no polygon.
TEST(RegionTraceTest, ACancelledTraceSaysSo)
{
    const QImage picture = comb();
    // The first run never stops the trace and only counts the questions. Its result must match a
    // trace without a callback, so asking changes nothing.
    int asked = 0;
    const TracedPolygon whole = traceRegion(picture, QPoint(0, 0), {}, [&asked] {
        ++asked;
        return true;
    });
    EXPECT_FALSE(whole.cancelled);
    EXPECT_EQ(pointsOf(whole), pointsOf(traceRegion(picture, QPoint(0, 0))));
    // With too few questions the loop below would test little, and with none it would pass without
    // checking anything.
    ASSERT_GE(asked, 5);
    for (int stop = 1; stop <= asked; ++stop) {
        int count = 0;
        // Returns false at the question numbered stop and not before: for 3 the answers are true,
        // true, false. As the picture and settings are the same as in the counting run, every stop
        // up to asked is reached.
        const TracedPolygon stopped = traceRegion(picture, QPoint(0, 0), {}, [&] { return ++count < stop; });
        EXPECT_TRUE(stopped.cancelled) << stop;
        EXPECT_TRUE(stopped.points.empty()) << stop;
        EXPECT_EQ(count, stop) << "asked again after being told to stop";
    }
}

} // namespace
