/*
 * Reads a shape entry and its area line into numbers, tests points against them, places and drags
 * the grips, and writes the numbers back into the line. An edit can go from readGeometry through
 * handlesOf and dragHandle to lineWithGeometry; each returns a new value and leaves its input as
 * it was. A handle is a role and an index, and handlePosition and dragHandle must read those the
 * same way.
 */
#include "editor/shape_geometry.h"

#include "toolkit/text_rules.h"

#include <algorithm>
#include <limits>

namespace {

std::int32_t clampedToInt(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Rounds down on both sides of zero, where plain division would go towards zero: -2 and -1 give
// (-3 - 1) / 2 = -2, and 1 and 2 give 1.
std::int32_t middle(std::int32_t a, std::int32_t b)
{
    const std::int64_t sum = std::int64_t(a) + b;
    return static_cast<std::int32_t>(sum >= 0 ? sum / 2 : (sum - 1) / 2);
}

// Products of two differences of 32-bit coordinates need more than 64 bits.
using Wide = __int128;

// Positive when c lies left of the line from a to b, zero on it.
Wide side(OutlinePoint a, OutlinePoint b, OutlinePoint c)
{
    return Wide(Wide(b.x) - a.x) * (Wide(c.y) - a.y) - Wide(Wide(c.x) - a.x) * (Wide(b.y) - a.y);
}

// Whether p lies on the edge from a to b as a browser counts it: a vertex belongs to the edge
// that leaves it, so that a point where edges meet is counted once for each edge it lies on.
bool touchesEdge(OutlinePoint a, OutlinePoint b, OutlinePoint p)
{
    // The end b is left out, so an edge of no length touches nothing.
    if (a.y == b.y)
        return p.y == a.y && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && p.x != b.x;
    // A point further along a slanting edge is not found here but in outlineContains, where side
    // gives 0.
    return p.x == a.x && p.y == a.y;
}

// Browsers fill an area's outline by the even-odd rule; a point on the outline counts as inside
// when it lies on an odd number of edges, which is every point of an edge or vertex of a simple
// polygon but not, for example, a point where two edges cross with the ray to its left outside.
bool outlineContains(const std::vector<OutlinePoint>& vertices, OutlinePoint p)
{
    // The ray runs left from p. For the triangle (0, 0), (10, 0), (0, 10) and the point (2, 2),
    // the first edge is out of reach, the second passes right of the point and the third left: one
    // crossing, so it is inside.
    const std::size_t m = vertices.size();
    int crossings = 0;
    int edgesTouched = 0;
    for (std::size_t k = 0; k < m; ++k) {
        const OutlinePoint a = vertices[k];
        const OutlinePoint b = vertices[(k + 1) % m];
        if (p.y < std::min(a.y, b.y) || p.y > std::max(a.y, b.y))
            continue;
        // This test must come before the next one, which would skip a level edge, or an edge that
        // starts at its greatest y, without counting the touch.
        if (touchesEdge(a, b, p)) {
            ++edgesTouched;
            continue;
        }
        // An edge counts from its smallest y up to but not including its greatest, so that where
        // the outline passes on through a vertex the ray meets one edge and not two.
        if (p.y == std::max(a.y, b.y))
            continue;
        // The sign turns with the edge's direction, so it is compared with the way the edge runs.
        // From (0, 10) to (0, 0) with the point (5, 5) it is 50, and a.y is greater than b.y: the
        // edge lies left.
        const Wide s = side(a, b, p);
        if (s == 0) {
            // The end b is left to the next edge, which starts there.
            if (p.x != b.x || p.y != b.y)
                ++edgesTouched;
        } else if ((s > 0) == (a.y > b.y)) {
            ++crossings; // the edge passes left of the point
        }
    }
    return crossings % 2 == 1 || edgesTouched % 2 == 1;
}

std::string coordinateText(const ShapeGeometry& shape)
{
    std::string text;
    for (const OutlinePoint& point : shape.points) {
        if (!text.empty())
            text += ',';
        text += intToStr(point.x);
        text += ',';
        text += intToStr(point.y);
    }
    if (shape.kind == ShapeKind::Circ)
        text += ',' + intToStr(shape.radius);
    return text;
}

} // namespace

std::optional<ShapeGeometry> readGeometry(std::string_view entry, std::string_view line)
{
    const ShapeKind kind = kindOf(entry);
    if (kind == ShapeKind::Other)
        return std::nullopt;
    const CoordinateReading reading = readCoordinates(line);
    ShapeGeometry shape;
    shape.kind = kind;
    try {
        // Nothing it returns is used: the call is here so that an exception from it makes the
        // shape unreadable, as one from the steps below does.
        planOutline(kind, reading, 0, 0);
        if (kind != ShapeKind::Circ)
            checkRewriteItems(reading);
        const auto point = [&](std::size_t k) {
            return OutlinePoint{strToInt(reading.xs[k]), strToInt(reading.ys[k])};
        };
        switch (kind) {
        case ShapeKind::Poly:
            for (std::size_t k = 0; k < reading.xs.size(); ++k)
                shape.points.push_back(point(k));
            break;
        case ShapeKind::Rect:
            shape.points = {point(0), point(1)};
            break;
        case ShapeKind::Circ:
            shape.points = {point(0)};
            // The radius is taken from the second y item, while the centre is the first pair.
            shape.radius = strToInt(reading.ys[1]);
            break;
        case ShapeKind::Other:
            break;
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return shape;
}

bool containsPoint(const ShapeGeometry& shape, OutlinePoint point)
{
    switch (shape.kind) {
    case ShapeKind::Poly:
        return shape.points.size() >= 3 && outlineContains(shape.points, point);
    case ShapeKind::Rect: {
        // Traced as a browser traces it, so that a rectangle of no width or height is hit only
        // at its two ends.
        const std::int32_t left = std::min(shape.points[0].x, shape.points[1].x);
        const std::int32_t right = std::max(shape.points[0].x, shape.points[1].x);
        const std::int32_t top = std::min(shape.points[0].y, shape.points[1].y);
        const std::int32_t bottom = std::max(shape.points[0].y, shape.points[1].y);
        return outlineContains({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, point);
    }
    case ShapeKind::Circ: {
        const Wide dx = Wide(point.x) - shape.points[0].x;
        const Wide dy = Wide(point.y) - shape.points[0].y;
        // The squares can add up to nearly 2^65, too much for 64 bits. The test for r above 0 also
        // stops a negative radius, whose square would be positive.
        const Wide r = shape.radius;
        return r > 0 && dx * dx + dy * dy <= r * r;
    }
    case ShapeKind::Other:
        break;
    }
    return false;
}

int shapeAt(const std::vector<std::string>& entries, const std::vector<std::string>& lines, OutlinePoint point)
{
    // Rows that give no geometry are passed over without ending the search, and rows past the end
    // of the shorter list are not looked at.
    for (std::size_t i = 0; i < entries.size() && i < lines.size(); ++i) {
        const std::optional<ShapeGeometry> shape = readGeometry(entries[i], lines[i]);
        if (shape && containsPoint(*shape, point))
            return static_cast<int>(i);
    }
    return -1;
}

// The handle's own point is not read, so a role and an index are enough. The index must fit the
// shape: 0 to 3 for a rectangle, below the number of points for a polygon.
OutlinePoint handlePosition(const ShapeGeometry& shape, const Handle& handle)
{
    const auto& p = shape.points;
    switch (handle.role) {
    case HandleRole::Corner: {
        const OutlinePoint corners[] = {p[0], {p[1].x, p[0].y}, p[1], {p[0].x, p[1].y}};
        return corners[handle.index];
    }
    case HandleRole::Side: {
        const std::int32_t mx = middle(p[0].x, p[1].x);
        const std::int32_t my = middle(p[0].y, p[1].y);
        const OutlinePoint sides[] = {{mx, p[0].y}, {p[1].x, my}, {mx, p[1].y}, {p[0].x, my}};
        return sides[handle.index];
    }
    case HandleRole::Centre:
        return p[0];
    case HandleRole::Rim:
        // Near the right end of the range the rim may lie beyond it; the grip then stays at the
        // greatest coordinate.
        return {clampedToInt(std::int64_t(p[0].x) + shape.radius), p[0].y};
    case HandleRole::Vertex:
        return p[handle.index];
    case HandleRole::NewVertex: {
        const OutlinePoint a = p[handle.index];
        // The remainder closes the polygon: with 4 vertices, edge 3 runs from vertex 3 to vertex
        // 0.
        const OutlinePoint b = p[(handle.index + 1) % p.size()];
        return {middle(a.x, b.x), middle(a.y, b.y)};
    }
    }
    return {};
}

std::vector<Handle> handlesOf(const ShapeGeometry& shape)
{
    std::vector<Handle> handles;
    // Enough for each kind: two grips per polygon vertex, eight for a rectangle, two for a circle.
    handles.reserve(2 * shape.points.size() + 8);
    const auto add = [&](HandleRole role, int index) {
        Handle handle{role, index, {}};
        handle.at = handlePosition(shape, handle);
        handles.push_back(handle);
    };
    switch (shape.kind) {
    case ShapeKind::Poly: {
        const int m = static_cast<int>(shape.points.size());
        for (int k = 0; k < m; ++k)
            add(HandleRole::Vertex, k);
        for (int k = 0; m >= 2 && k < m; ++k)
            add(HandleRole::NewVertex, k);
        break;
    }
    case ShapeKind::Rect:
        for (int k = 0; k < 4; ++k)
            add(HandleRole::Corner, k);
        for (int k = 0; k < 4; ++k)
            add(HandleRole::Side, k);
        break;
    case ShapeKind::Circ:
        add(HandleRole::Centre, 0);
        add(HandleRole::Rim, 0);
        break;
    case ShapeKind::Other:
        break;
    }
    return handles;
}

// Corners are not put in order again: one dragged past its opposite can leave x1 greater than x2,
// so that a handle's index goes on naming the same coordinates.
ShapeGeometry dragHandle(const ShapeGeometry& shape, const Handle& handle, OutlinePoint to)
{
    ShapeGeometry reshaped = shape;
    auto& p = reshaped.points;
    switch (handle.role) {
    case HandleRole::Corner:
        // Corners 0 and 3 lie on the x1 side, 0 and 1 on the y1 side; corner 1 thus sets x2 and
        // y1.
        p[handle.index == 0 || handle.index == 3 ? 0 : 1].x = to.x;
        p[handle.index <= 1 ? 0 : 1].y = to.y;
        break;
    case HandleRole::Side:
        if (handle.index % 2 == 0)
            p[handle.index == 0 ? 0 : 1].y = to.y;
        else
            p[handle.index == 1 ? 1 : 0].x = to.x;
        break;
    case HandleRole::Centre:
        p[0] = to;
        break;
    case HandleRole::Rim:
        reshaped.radius = rubberBandRadius(p[0].x, p[0].y, to.x, to.y);
        break;
    case HandleRole::Vertex:
        p[handle.index] = to;
        break;
    case HandleRole::NewVertex:
        // For the closing edge index + 1 equals the size, so the vertex goes to the end, still
        // between the last vertex and the first.
        p.insert(p.begin() + handle.index + 1, to);
        break;
    }
    return reshaped;
}

std::optional<ShapeGeometry> removeVertex(const ShapeGeometry& shape, int index)
{
    if (shape.kind != ShapeKind::Poly || shape.points.size() <= 3 || index < 0
        || index >= static_cast<int>(shape.points.size()))
        return std::nullopt;
    ShapeGeometry fewer = shape;
    fewer.points.erase(fewer.points.begin() + index);
    return fewer;
}

std::string lineWithGeometry(std::string_view line, const ShapeGeometry& shape)
{
    // The line is read again for what stands before and after its coordinates.
    const CoordinateReading reading = readCoordinates(line);
    std::string rebuilt(reading.prefix);
    rebuilt += coordinateText(shape);
    rebuilt += reading.rest;
    return rebuilt;
}
