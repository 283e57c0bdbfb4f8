#include "editor/grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

std::string text(OutlinePoint p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

struct SnapCase {
    OutlinePoint point;
    std::int32_t spacing;
    OutlinePoint origin;
    OutlinePoint snapped;
    friend void PrintTo(const SnapCase& c, std::ostream* out)
    {
        *out << text(c.point) << " spacing " << c.spacing << " origin " << text(c.origin);
    }
};

class GridSnap : public testing::TestWithParam<SnapCase> {};

TEST_P(GridSnap, TakesTheNearestGridPoint)
{
    const SnapCase& c = GetParam();
    EXPECT_EQ(text(snapToGrid(c.point, {c.spacing, c.origin, false})), text(c.snapped));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridSnap,
    testing::Values(SnapCase{{13, 17}, 10, {0, 0}, {10, 20}},
                    // Halves go to the larger coordinate, on either side of zero.
                    SnapCase{{15, 25}, 10, {0, 0}, {20, 30}}, SnapCase{{-15, -25}, 10, {0, 0}, {-10, -20}},
                    SnapCase{{-14, -16}, 10, {0, 0}, {-10, -20}},
                    SnapCase{{3, -1}, 4, {1, 1}, {5, 1}},
                    // The origin beyond the point, and off the multiples of the spacing.
                    SnapCase{{3, 7}, 10, {1000, 1000}, {0, 10}}, SnapCase{{0, 0}, 5, {7, -3}, {2, 2}},
                    SnapCase{{4, -4}, 3, {0, 0}, {3, -3}},
                    SnapCase{{13, -7}, 1, {5, 5}, {13, -7}},
                    // A spacing below 1 counts as 1.
                    SnapCase{{13, -7}, 0, {5, 5}, {13, -7}}, SnapCase{{13, -7}, -4, {0, 0}, {13, -7}},
                    // The nearest line lies beyond 32 bits: the one inside is taken.
                    SnapCase{{kMax, kMin}, 10, {0, 0}, {kMax - 7, kMin + 8}},
                    SnapCase{{0, kMax}, kMax, {kMin, kMin}, {-1, kMax - 1}}));

// The line nearest to v, halves to the larger, found by counting lines out from far below.
std::int32_t nearestCountedOut(std::int32_t v, std::int32_t spacing, std::int32_t origin)
{
    std::int32_t line = origin - 100 * spacing;
    while (line + spacing <= v)
        line += spacing;
    return v - line < line + spacing - v ? line : line + spacing;
}

// Every point of a stretch against lines counted out, for spacings odd and even, origins on
// both sides of it and different on each axis.
TEST(GridLines, AgreeWithTheLinesCountedOut)
{
    for (const std::int32_t spacing : {1, 2, 3, 7, 10}) {
        for (const std::int32_t origin : {-13, 0, 4, 25}) {
            for (std::int32_t v = -40; v <= 40; ++v) {
                SCOPED_TRACE(testing::Message() << v << " spacing " << spacing << " origin " << origin);
                const OutlinePoint snapped = snapToGrid({v, -v}, {spacing, {origin, -origin}, false});
                EXPECT_EQ(snapped.x, nearestCountedOut(v, spacing, origin));
                EXPECT_EQ(snapped.y, nearestCountedOut(-v, spacing, -origin));
                std::int32_t first = origin - 100 * spacing;
                while (first < v)
                    first += spacing;
                EXPECT_EQ(firstGridLineAtOrAfter(v, spacing, origin), first);
            }
        }
    }
}

TEST(GridLines, FirstInViewMayLieBeyond32Bits)
{
    const struct {
        std::int32_t from;
        std::int32_t spacing;
        std::int32_t origin;
        std::int64_t first;
    } cases[] = {
        {kMax, 10, 0, 2147483650LL},
        {kMin, 10, 0, -2147483640LL},
        {kMin, kMax, kMax, kMin + 1},
        {-5, 0, 3, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " spacing " << c.spacing << " origin " << c.origin);
        EXPECT_EQ(firstGridLineAtOrAfter(c.from, c.spacing, c.origin), c.first);
    }
}

TEST(GridSettingsComparison, EveryFieldCounts)
{
    const GridSettings plain;
    EXPECT_EQ(plain, GridSettings{});
    for (const GridSettings& other : {GridSettings{11, {0, 0}, false}, GridSettings{10, {1, 0}, false},
                                      GridSettings{10, {0, 1}, false}, GridSettings{10, {0, 0}, true}})
        EXPECT_FALSE(plain == other);
}

} // namespace
