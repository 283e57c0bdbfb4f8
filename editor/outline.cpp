/*
 * Turns the coordinate items read from an area's line into something to draw, or back into a line
 * with an offset subtracted. Items stay text until itemAt converts them, and the order of these
 * conversions decides which bad item is reported first. The checking functions make the
 * conversions for their failures alone. A circle being dragged out skips the text and shares the
 * bounding square with circles read from a line.
 */
#include "editor/outline.h"

#include "toolkit/text_rules.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>

namespace {

std::int32_t itemAt(const std::vector<std::string_view>& list, std::size_t index)
{
    return strToInt(listAt(list, index));
}

Outline circleOutline(std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t ox, std::int32_t oy)
{
    Outline outline;
    outline.kind = ShapeKind::Circ;
    // Centre 50, radius 20 and offset 5 give the edges 25 and 65.
    outline.ellipseTopLeft = {checkedSub(checkedSub(cx, r), ox), checkedSub(checkedSub(cy, r), oy)};
    outline.ellipseBottomRight = {checkedSub(checkedAdd(cx, r), ox), checkedSub(checkedAdd(cy, r), oy)};
    return outline;
}

std::int32_t checkedAbsDifference(std::int32_t a, std::int32_t b)
{
    const std::int32_t d = checkedSub(a, b);
    // The lowest 32-bit number has no positive counterpart, so the negation is checked as well.
    return d < 0 ? checkedSub(0, d) : d;
}

} // namespace

Outline planOutline(ShapeKind kind, const CoordinateReading& reading, std::int32_t ox, std::int32_t oy)
{
    const auto& xs = reading.xs;
    const auto& ys = reading.ys;
    Outline outline;
    outline.kind = kind;
    switch (kind) {
    case ShapeKind::Poly: {
        const std::size_t m = xs.size();
        // Without any point, front() below would have nothing to refer to; this fails as reading
        // item 0 of an empty list.
        if (m == 0)
            throwListIndexOutOfBounds(0);
        outline.path.reserve(m + 1);
        for (std::size_t k = 0; k < m; ++k) {
            const std::int32_t x = checkedSub(itemAt(xs, k), ox);
            const std::int32_t y = checkedSub(itemAt(ys, k), oy);
            outline.path.push_back({x, y});
        }
        // The first point is repeated because the path is drawn as an open polyline, which does
        // not close itself.
        outline.path.push_back(outline.path.front());
        break;
    }
    case ShapeKind::Rect: {
        const std::int32_t x1 = checkedSub(itemAt(xs, 0), ox);
        const std::int32_t y1 = checkedSub(itemAt(ys, 0), oy);
        // y2 comes before x2 on purpose: swapping them would change which of two bad items is
        // reported.
        const std::int32_t y2 = checkedSub(itemAt(ys, 1), oy);
        const std::int32_t x2 = checkedSub(itemAt(xs, 1), ox);
        outline.path = {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}, {x1, y1}};
        break;
    }
    case ShapeKind::Circ: {
        const std::int32_t cx = itemAt(xs, 0);
        const std::int32_t cy = itemAt(ys, 0);
        // The items are split into x and y in turn, so the third number would be expected among
        // the xs, but a reading holds the radius as the second y item.
        const std::int32_t r = itemAt(ys, 1);
        return circleOutline(cx, cy, r, ox, oy);
    }
    case ShapeKind::Other:
        break;
    }
    return outline;
}

namespace {

// The rewrite's pieces in order, each converted (and so failing) as the line is rebuilt: the
// moved numbers, and a circle's radius as the line spells it, each with the separator after it.
template <typename Emit>
void rewriteItems(ShapeKind kind, const CoordinateReading& reading, std::int32_t ox, std::int32_t oy, Emit emit)
{
    if (kind == ShapeKind::Circ) {
        emit(checkedSub(itemAt(reading.xs, 0), ox), ',');
        emit(checkedSub(itemAt(reading.ys, 0), oy), ',');
        // Taken as text, not converted: the radius does not change with a move, and one that is
        // not a number does not fail here.
        emit(listAt(reading.ys, 1), '\0');
        return;
    }
    for (std::size_t k = 0; k < reading.xs.size(); ++k) {
        emit(checkedSub(itemAt(reading.xs, k), ox), ',');
        // The last number gets no separator, as the rest of the line follows it. Items 10,20,30,40
        // with offset 5,5 become 5,15,25,35.
        emit(checkedSub(itemAt(reading.ys, k), oy), k + 1 < reading.xs.size() ? ',' : '\0');
    }
}

} // namespace

std::string rewriteLine(ShapeKind kind, const CoordinateReading& reading, std::int32_t ox, std::int32_t oy)
{
    std::string line(reading.prefix);
    rewriteItems(kind, reading, ox, oy, [&line](auto item, char separator) {
        // The radius arrives as text and the other items as numbers, so the branch is chosen at
        // compile time for each type.
        if constexpr (std::is_same_v<decltype(item), std::int32_t>)
            line += intToStr(item);
        else
            line += item;
        if (separator)
            line += separator;
    });
    line += reading.rest;
    return line;
}

void checkRewrite(ShapeKind kind, const CoordinateReading& reading, std::int32_t ox, std::int32_t oy)
{
    // Sharing rewriteItems keeps the failures and their order the same as in rewriteLine.
    rewriteItems(kind, reading, ox, oy, [](auto, char) {});
}

void checkRewriteItems(const CoordinateReading& reading)
{
    for (std::size_t k = 0; k < reading.xs.size(); ++k) {
        // The values are dropped; only a failure to convert matters.
        itemAt(reading.xs, k);
        itemAt(reading.ys, k);
    }
}

std::int32_t rubberBandRadius(std::int32_t circleX, std::int32_t circleY, std::int32_t dragX, std::int32_t dragY)
{
    return std::max(checkedAbsDifference(dragX, circleX), checkedAbsDifference(dragY, circleY));
}

Outline rubberBand(std::int32_t circleX, std::int32_t circleY, std::int32_t dragX, std::int32_t dragY)
{
    // The positions are used as given, with no offset. Centre 10,10 and pointer 13,30 give radius
    // 20 and a square from -10 to 30 on both axes.
    return circleOutline(circleX, circleY, rubberBandRadius(circleX, circleY, dragX, dragY), 0, 0);
}
