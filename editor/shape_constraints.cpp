/*
 * Turns a pointer position into one that holds a square, an angle step or a rectangle's
 * proportions. The first two results are plain points; the third is a corner point handed on to
 * dragHandle, which does the reshaping. Differences are taken in 64 bits, and a length or scale is
 * cut down to the room left in the 32-bit range before the final narrowing to a coordinate.
 */
#include "editor/shape_constraints.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace {

constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();

// Products of two 32-bit distances need more than 64 bits when doubled.
using Wide = __int128;

// How far a coordinate may go from start in the direction of the sign and stay in range.
std::int64_t roomFrom(std::int32_t start, int sign)
{
    return sign > 0 ? highest - start : start - lowest;
}

int signOf(std::int64_t value, int whenZero)
{
    // whenZero picks the side when no distance tells it, so that the callers get 1 or -1 and never
    // 0.
    return value > 0 ? 1 : value < 0 ? -1 : whenZero;
}

// The unit vector at a whole number of degrees in [0, 360), built from the first half of a
// quarter turn by swaps and sign changes, so that mirrored directions come out mirrored.
struct Direction {
    double x;
    double y;
};

Direction unitVector(std::int64_t degrees)
{
    // At 75 the cosine and sine of 15 are taken and swapped, giving about (0.259, 0.966); at 165
    // the second quarter turns that into (-0.966, 0.259).
    const std::int64_t withinQuarter = degrees % 90;
    double c = 1;
    double s = 0;
    if (withinQuarter == 45) {
        c = s = std::numbers::sqrt2 / 2;
    } else if (withinQuarter != 0) {
        const double radians = double(std::min(withinQuarter, 90 - withinQuarter)) * std::numbers::pi / 180;
        c = std::cos(radians);
        s = std::sin(radians);
        if (withinQuarter > 45)
            std::swap(c, s);
    }
    switch (degrees / 90) {
    case 0:
        return {c, s};
    case 1:
        return {-s, c};
    case 2:
        return {-c, -s};
    default:
        return {s, -c};
    }
}

struct Ratio {
    std::int64_t num;
    std::int64_t den; // positive
};

bool smaller(const Ratio& a, const Ratio& b)
{
    // Cross multiplication is exact where a division would round. It keeps the order only because
    // both denominators are positive.
    return Wide(a.num) * b.den < Wide(b.num) * a.den;
}

// length * ratio, a half rounded up.
std::int64_t scaled(std::int64_t length, const Ratio& ratio)
{
    // Adding half the divisor rounds: 5 * 1/2 gives (10 + 2) / 4 = 3. This holds for lengths and
    // ratios that are not negative, as the callers pass them.
    return static_cast<std::int64_t>((2 * Wide(length) * ratio.num + ratio.den) / (2 * Wide(ratio.den)));
}

} // namespace

OutlinePoint squareCorner(OutlinePoint anchor, OutlinePoint pointer)
{
    const std::int64_t dx = std::int64_t(pointer.x) - anchor.x;
    const std::int64_t dy = std::int64_t(pointer.y) - anchor.y;
    const int signX = signOf(dx, 1);
    const int signY = signOf(dy, 1);
    // From (10, 10) to (13, 4) the distances are 3 and 6, so the side is 6 and the corner (16, 4).
    // Both rooms limit the one side, or the square would be cut on one axis alone.
    const std::int64_t side =
        std::min({std::max(std::abs(dx), std::abs(dy)), roomFrom(anchor.x, signX), roomFrom(anchor.y, signY)});
    return {static_cast<std::int32_t>(anchor.x + signX * side), static_cast<std::int32_t>(anchor.y + signY * side)};
}

OutlinePoint alongAngleStep(OutlinePoint from, OutlinePoint pointer, int stepDegrees)
{
    const double dx = double(std::int64_t(pointer.x) - from.x);
    const double dy = double(std::int64_t(pointer.y) - from.y);
    if (stepDegrees <= 0 || (dx == 0 && dy == 0))
        return pointer;
    double turn = std::atan2(dy, dx) * 180 / std::numbers::pi;
    if (turn < 0)
        turn += 360;
    // 360 is the same direction as 0, a multiple of every step.
    const std::int64_t below = static_cast<std::int64_t>(turn / stepDegrees) * stepDegrees;
    // Without the limit a step that does not divide 360 would pass the full turn: with 50, a turn
    // of 355 lies between 350 and 400, and 400 would end up as 40 degrees.
    const std::int64_t above = std::min<std::int64_t>(below + stepDegrees, 360);
    const std::int64_t direction = turn - double(below) < double(above) - turn ? below : above;
    const Direction unit = unitVector(direction % 360);
    double length = std::hypot(dx, dy);
    // The length is cut, not the single coordinate, so that the point stays on its ray. A part of
    // 0 sets no limit and must not divide.
    if (unit.x != 0)
        length = std::min(length, double(roomFrom(from.x, unit.x > 0 ? 1 : -1)) / std::abs(unit.x));
    if (unit.y != 0)
        length = std::min(length, double(roomFrom(from.y, unit.y > 0 ? 1 : -1)) / std::abs(unit.y));
    return {static_cast<std::int32_t>(from.x + std::llround(unit.x * length)),
            static_cast<std::int32_t>(from.y + std::llround(unit.y * length))};
}

ShapeGeometry dragHandleKeepingProportions(const ShapeGeometry& rect, const Handle& handle, OutlinePoint to)
{
    if (rect.kind != ShapeKind::Rect || handle.role != HandleRole::Corner)
        return dragHandle(rect, handle, to);
    const OutlinePoint corner = handlePosition(rect, handle);
    // Corners are numbered around the rectangle, so the opposite one is two further on: 1 for 3.
    const OutlinePoint held = handlePosition(rect, {HandleRole::Corner, (handle.index + 2) % 4, {}});
    const std::int64_t width = std::int64_t(corner.x) - held.x;
    const std::int64_t height = std::int64_t(corner.y) - held.y;
    if (width == 0 || height == 0)
        return dragHandle(rect, handle, to);
    const std::int64_t dx = std::int64_t(to.x) - held.x;
    const std::int64_t dy = std::int64_t(to.y) - held.y;
    const int signX = signOf(dx, signOf(width, 1));
    const int signY = signOf(dy, signOf(height, 1));
    const std::int64_t oldWidth = std::abs(width);
    const std::int64_t oldHeight = std::abs(height);
    // For a 40 by 20 rectangle and a pointer 50 across and 30 down, the scales are 50/40 and
    // 30/20; the larger, 1.5, gives 60 by 30.
    Ratio scale = std::max(Ratio{std::abs(dx), oldWidth}, Ratio{std::abs(dy), oldHeight}, smaller);
    scale = std::min({scale, Ratio{roomFrom(held.x, signX), oldWidth}, Ratio{roomFrom(held.y, signY), oldHeight}},
                     smaller);
    const OutlinePoint moved{static_cast<std::int32_t>(held.x + signX * scaled(oldWidth, scale)),
                             static_cast<std::int32_t>(held.y + signY * scaled(oldHeight, scale))};
    return dragHandle(rect, handle, moved);
}
