/*
 * Finds grid lines along one axis, the nearest to a coordinate or the first from it onwards;
 * snapping a point does this once for x and once for y. The arithmetic is in 64 bits, so
 * differences of 32-bit values cannot overflow.
 */
#include "editor/grid.h"

#include <algorithm>
#include <limits>

namespace {

std::int64_t usableSpacing(std::int32_t spacing)
{
    return std::max<std::int64_t>(spacing, 1);
}

// Integer division rounding down, also for a negative dividend; the divisor is positive.
std::int64_t floorDivide(std::int64_t dividend, std::int64_t divisor)
{
    // C++ division cuts towards zero: -7 / 2 is -3 with remainder -1, so one more is taken off to
    // reach -4.
    return dividend / divisor - (dividend % divisor < 0 ? 1 : 0);
}

std::int32_t nearestLine(std::int32_t coordinate, std::int32_t spacing, std::int32_t originCoordinate)
{
    const std::int64_t step = usableSpacing(spacing);
    const std::int64_t offset = std::int64_t(coordinate) - originCoordinate;
    // floor(offset / step + 1/2): a half goes up.
    std::int64_t line = originCoordinate + floorDivide(2 * offset + step, 2 * step) * step;
    // The nearest line is at most half a step from the coordinate, so one step back is enough.
    if (line > std::numeric_limits<std::int32_t>::max())
        line -= step;
    else if (line < std::numeric_limits<std::int32_t>::min())
        line += step;
    return static_cast<std::int32_t>(line);
}

} // namespace

OutlinePoint snapToGrid(OutlinePoint p, const GridSettings& grid)
{
    return {nearestLine(p.x, grid.spacing, grid.origin.x), nearestLine(p.y, grid.spacing, grid.origin.y)};
}

std::int64_t firstGridLineAtOrAfter(std::int32_t from, std::int32_t spacing, std::int32_t originCoordinate)
{
    const std::int64_t step = usableSpacing(spacing);
    const std::int64_t offset = std::int64_t(from) - originCoordinate;
    return originCoordinate - floorDivide(-offset, step) * step;
}
