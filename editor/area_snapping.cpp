#include "editor/area_snapping.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

namespace {

// Products of coordinate differences need more than 64 bits near the 32-bit limits.
using Wide = __int128;

struct Box {
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;
};

// Every item carries its shape and its place among all items, which follow the shapes' order.
struct Vertex {
    OutlinePoint at;
    int shape;
    std::uint32_t order;
};

struct Segment {
    OutlinePoint from;
    OutlinePoint to;
    int shape;
    std::uint32_t order;
};

struct Rim {
    OutlinePoint centre;
    std::int32_t radius;
    int shape;
    std::uint32_t order;
};

Box boxOf(const Vertex& v)
{
    return {v.at.x, v.at.y, v.at.x, v.at.y};
}

Box boxOf(const Segment& s)
{
    return {std::min(s.from.x, s.to.x), std::min(s.from.y, s.to.y), std::max(s.from.x, s.to.x),
            std::max(s.from.y, s.to.y)};
}

Box boxOf(const Rim& r)
{
    return {std::int64_t(r.centre.x) - r.radius, std::int64_t(r.centre.y) - r.radius,
            std::int64_t(r.centre.x) + r.radius, std::int64_t(r.centre.y) + r.radius};
}

// Items of one kind filed by place. Each item is filed once, under the cell that holds the top
// left of its bounding box, on the first level whose cells are at least as large as the item:
// so an item reaches at most one cell right of and below its own, and a query looks at the
// cells under its square and one more up and left. The items are kept in the cells' order, so
// that those a query looks at lie together in memory.
template <class Item>
class Buckets {
public:
    // Cells are 2^baseShift pixels on the first level and twice as large on each next one.
    Buckets(int baseShift, const std::vector<Item>& items) : baseShift_(baseShift)
    {
        // Counted first, each level's entries are allocated once.
        std::vector<std::size_t> counts;
        for (const Item& item : items) {
            const std::size_t level = levelOf(boxOf(item));
            if (counts.size() <= level)
                counts.resize(level + 1);
            ++counts[level];
        }
        levels_.resize(counts.size());
        for (std::size_t level = 0; level < counts.size(); ++level)
            levels_[level].entries.reserve(counts[level]);
        for (const Item& item : items) {
            const Box box = boxOf(item);
            const std::size_t level = levelOf(box);
            const int shift = baseShift_ + int(level);
            levels_[level].entries.push_back({cellKey(box.left >> shift, box.top >> shift), item});
        }
        // Sorted, a row of cells is one run of keys.
        for (Level& level : levels_) {
            std::sort(level.entries.begin(), level.entries.end(),
                      [](const Entry& a, const Entry& b) { return a.cell < b.cell; });
            for (const Entry& entry : level.entries) {
                level.first.x = std::min(level.first.x, cellX(entry.cell));
                level.first.y = std::min(level.first.y, cellY(entry.cell));
                level.last.x = std::max(level.last.x, cellX(entry.cell));
                level.last.y = std::max(level.last.y, cellY(entry.cell));
            }
        }
    }

    // Calls visit(item) for each item whose bounding box may meet the square of the reach
    // around (x, y), and some more.
    template <class Visit>
    void visitNear(double x, double y, double reach, Visit&& visit) const
    {
        for (std::size_t index = 0; index < levels_.size(); ++index) {
            const Level& level = levels_[index];
            if (level.entries.empty())
                continue;
            const double cellSize = std::ldexp(1.0, baseShift_ + int(index));
            // The level's items lie from its first cell to one past its last.
            if (x + reach < double(level.first.x) * cellSize || x - reach >= double(level.last.x + 2) * cellSize
                || y + reach < double(level.first.y) * cellSize || y - reach >= double(level.last.y + 2) * cellSize)
                continue;
            const auto cellOf = [&](double coordinate, std::int64_t first, std::int64_t last) {
                return static_cast<std::int64_t>(
                    std::floor(std::clamp(coordinate / cellSize, double(first), double(last))));
            };
            // One cell more left and up: an item filed there may reach into the square.
            const std::int64_t left = cellOf(x - reach - cellSize, level.first.x, level.last.x);
            const std::int64_t right = cellOf(x + reach, level.first.x, level.last.x);
            const std::int64_t top = cellOf(y - reach - cellSize, level.first.y, level.last.y);
            const std::int64_t bottom = cellOf(y + reach, level.first.y, level.last.y);
            // A reach of many cells on a level of few items: every item costs less than every row.
            if (std::uint64_t(bottom - top + 1) > level.entries.size()) {
                for (const Entry& entry : level.entries)
                    visit(entry.item);
                continue;
            }
            for (std::int64_t row = top; row <= bottom; ++row) {
                const std::uint64_t end = cellKey(right, row);
                auto entry = std::lower_bound(level.entries.begin(), level.entries.end(), cellKey(left, row),
                                              [](const Entry& e, std::uint64_t key) { return e.cell < key; });
                for (; entry != level.entries.end() && entry->cell <= end; ++entry)
                    visit(entry->item);
            }
        }
    }

private:
    struct Entry {
        std::uint64_t cell;
        Item item;
    };
    struct Cell {
        std::int64_t x;
        std::int64_t y;
    };
    struct Level {
        std::vector<Entry> entries;
        Cell first{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max()};
        Cell last{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min()};
    };

    std::size_t levelOf(const Box& box) const
    {
        const std::int64_t extent = std::max(box.right - box.left, box.bottom - box.top);
        std::size_t level = 0;
        while ((std::int64_t(1) << (baseShift_ + int(level))) < extent)
            ++level;
        return level;
    }

    // Cells of four pixels or more over coordinates within 2^32 either way (a circle's box
    // reaches that far) number within 2^31 either way: row, then column, each made unsigned.
    static std::uint64_t cellKey(std::int64_t x, std::int64_t y)
    {
        constexpr std::int64_t shift = std::int64_t(1) << 31;
        return (std::uint64_t(y + shift) << 32) | std::uint64_t(x + shift);
    }
    static std::int64_t cellX(std::uint64_t key) { return std::int64_t(key & 0xffffffffu) - (std::int64_t(1) << 31); }
    static std::int64_t cellY(std::uint64_t key) { return std::int64_t(key >> 32) - (std::int64_t(1) << 31); }

    int baseShift_;
    std::vector<Level> levels_;
};

// The base shift of cells holding about one vertex each on average over the vertices' bounding box.
int baseShiftFor(const std::vector<Vertex>& vertices)
{
    if (vertices.empty())
        return 6;
    Box all = boxOf(vertices.front());
    for (const Vertex& vertex : vertices) {
        all.left = std::min<std::int64_t>(all.left, vertex.at.x);
        all.right = std::max<std::int64_t>(all.right, vertex.at.x);
        all.top = std::min<std::int64_t>(all.top, vertex.at.y);
        all.bottom = std::max<std::int64_t>(all.bottom, vertex.at.y);
    }
    const double side =
        std::sqrt(double(all.right - all.left + 1) * double(all.bottom - all.top + 1) / double(vertices.size()));
    return std::bit_width(std::uint64_t(std::clamp(side, 4.0, double(1 << 24))) - 1);
}

// The pointer split into whole pixels and the fraction, so that differences from integer
// points are taken exactly before any fraction joins them.
struct Pointer {
    double x;
    double y;
    std::int64_t wholeX;
    std::int64_t wholeY;
    double fractionX;
    double fractionY;
};

Pointer pointerAt(double x, double y)
{
    const double floorX = std::floor(x);
    const double floorY = std::floor(y);
    return {x, y, static_cast<std::int64_t>(floorX), static_cast<std::int64_t>(floorY), x - floorX, y - floorY};
}

// Whether the item's box, grown by the reach, holds the pointer: a quick no for most items.
bool mayReach(const Box& box, const Pointer& p, double reach)
{
    return p.x >= double(box.left) - reach && p.x <= double(box.right) + reach && p.y >= double(box.top) - reach
        && p.y <= double(box.bottom) + reach;
}

struct Candidate {
    double distanceSquared = std::numeric_limits<double>::infinity();
    int shape = -1;
    std::uint32_t order = 0;
    double x = 0;
    double y = 0;

    // Distances within a millionth of a pixel are equal: two shapes' edges along the same line
    // then tie as they should, whatever each edge's length does to the last bits.
    bool beats(const Candidate& other) const
    {
        const double distance = std::sqrt(distanceSquared);
        const double otherDistance = std::sqrt(other.distanceSquared);
        if (std::abs(distance - otherDistance) > 1e-6)
            return distance < otherDistance;
        return order < other.order;
    }
};

double squaredDistance(const Pointer& p, OutlinePoint q)
{
    const double dx = double(p.wholeX - q.x) + p.fractionX;
    const double dy = double(p.wholeY - q.y) + p.fractionY;
    return dx * dx + dy * dy;
}

Candidate nearestTo(const Pointer& p, const Vertex& vertex)
{
    return {squaredDistance(p, vertex.at), vertex.shape, vertex.order, double(vertex.at.x), double(vertex.at.y)};
}

Candidate nearestTo(const Pointer& p, const Segment& segment)
{
    const OutlinePoint a = segment.from;
    const OutlinePoint b = segment.to;
    const std::int64_t dx = std::int64_t(b.x) - a.x;
    const std::int64_t dy = std::int64_t(b.y) - a.y;
    // From a to the pointer: the whole part exactly in 128 bits, the fraction added after.
    const std::int64_t wx = p.wholeX - a.x;
    const std::int64_t wy = p.wholeY - a.y;
    const double along = double(Wide(wx) * dx + Wide(wy) * dy) + (p.fractionX * double(dx) + p.fractionY * double(dy));
    const double lengthSquared = double(Wide(dx) * dx + Wide(dy) * dy);
    if (lengthSquared == 0 || along <= 0)
        return {squaredDistance(p, a), segment.shape, segment.order, double(a.x), double(a.y)};
    if (along >= lengthSquared)
        return {squaredDistance(p, b), segment.shape, segment.order, double(b.x), double(b.y)};
    // The pointer's offset across the edge: exact where the edge passes near, however long
    // the edge is, where a point found along the edge would carry the edge's length's error.
    const double across = double(Wide(dx) * wy - Wide(dy) * wx) + (double(dx) * p.fractionY - double(dy) * p.fractionX);
    const double k = across / lengthSquared;
    return {across * k, segment.shape, segment.order, p.x + k * double(dy), p.y - k * double(dx)};
}

Candidate nearestTo(const Pointer& p, const Rim& rim)
{
    const double vx = double(p.wholeX - rim.centre.x) + p.fractionX;
    const double vy = double(p.wholeY - rim.centre.y) + p.fractionY;
    const double length = std::hypot(vx, vy);
    const double radius = rim.radius;
    // Never the answer: the centre itself, a vertex, lies nearer.
    if (length == 0)
        return {radius * radius, rim.shape, rim.order, double(rim.centre.x) + radius, double(rim.centre.y)};
    const double scale = radius / length;
    return {(length - radius) * (length - radius), rim.shape, rim.order, double(rim.centre.x) + vx * scale,
            double(rim.centre.y) + vy * scale};
}

// A half goes to the larger coordinate, as on the grid.
std::int32_t roundedPixel(double v)
{
    return static_cast<std::int32_t>(std::clamp(std::floor(v + 0.5), double(std::numeric_limits<std::int32_t>::min()),
                                                double(std::numeric_limits<std::int32_t>::max())));
}

} // namespace

struct AreaSnapIndex::Places {
    Buckets<Vertex> vertices;
    Buckets<Segment> segments;
    Buckets<Rim> rims;

    // All kinds on cells of one size, chosen by the vertices.
    Places(const std::vector<Vertex>& allVertices, const std::vector<Segment>& allSegments,
           const std::vector<Rim>& allRims)
        : Places(baseShiftFor(allVertices), allVertices, allSegments, allRims)
    {
    }
    Places(int baseShift, const std::vector<Vertex>& allVertices, const std::vector<Segment>& allSegments,
           const std::vector<Rim>& allRims)
        : vertices(baseShift, allVertices), segments(baseShift, allSegments), rims(baseShift, allRims)
    {
    }

    // The item nearest to the pointer within reach, of the buckets given, leaving out a shape.
    template <class... Kinds>
    Candidate nearest(const Pointer& p, double reach, int skippedShape, const Kinds&... buckets) const
    {
        Candidate best;
        const auto offer = [&](const auto& item) {
            if (item.shape == skippedShape || !mayReach(boxOf(item), p, reach))
                return;
            const Candidate candidate = nearestTo(p, item);
            if (candidate.distanceSquared <= reach * reach && candidate.beats(best))
                best = candidate;
        };
        (buckets.visitNear(p.x, p.y, reach, offer), ...);
        return best;
    }
};

AreaSnapIndex::AreaSnapIndex(const std::vector<std::optional<ShapeGeometry>>& shapes)
{
    std::vector<Vertex> vertices;
    std::vector<Segment> segments;
    std::vector<Rim> rims;
    // Room for every item at once; a rectangle's two points give four corners and sides.
    std::size_t points = 0;
    for (const std::optional<ShapeGeometry>& shape : shapes)
        points += shape ? std::max<std::size_t>(shape->points.size(), 4) : 0;
    vertices.reserve(points);
    segments.reserve(points);
    std::uint32_t order = 0;
    for (std::size_t index = 0; index < shapes.size(); ++index) {
        if (!shapes[index])
            continue;
        const ShapeGeometry& shape = *shapes[index];
        const int place = static_cast<int>(index);
        const auto& p = shape.points;
        const auto addOutline = [&](std::span<const OutlinePoint> corners) {
            for (const OutlinePoint& corner : corners)
                vertices.push_back({corner, place, order++});
            // Two points make one edge, not the same edge there and back.
            const std::size_t edges = corners.size() < 2 ? 0 : corners.size() == 2 ? 1 : corners.size();
            for (std::size_t k = 0; k < edges; ++k)
                segments.push_back({corners[k], corners[(k + 1) % corners.size()], place, order++});
        };
        switch (shape.kind) {
        case ShapeKind::Poly:
            addOutline(p);
            break;
        case ShapeKind::Rect: {
            const OutlinePoint corners[] = {p[0], {p[1].x, p[0].y}, p[1], {p[0].x, p[1].y}};
            addOutline(corners);
            break;
        }
        case ShapeKind::Circ:
            vertices.push_back({p[0], place, order++});
            if (shape.radius > 0)
                rims.push_back({p[0], shape.radius, place, order++});
            break;
        case ShapeKind::Other:
            break;
        }
    }
    places_ = std::make_shared<const Places>(vertices, segments, rims);
}

std::optional<SnapTarget> AreaSnapIndex::snap(double x, double y, double reach, int skippedShape) const
{
    // Beyond 2^53 a double holds no fraction, and the whole part must fit in 64 bits.
    constexpr double farthest = 9007199254740992.0;
    if (!places_ || !(reach >= 0) || !(std::abs(x) <= farthest) || !(std::abs(y) <= farthest))
        return std::nullopt;
    const Pointer pointer = pointerAt(x, y);
    const Candidate vertex = places_->nearest(pointer, reach, skippedShape, places_->vertices);
    if (vertex.shape >= 0)
        return SnapTarget{{static_cast<std::int32_t>(vertex.x), static_cast<std::int32_t>(vertex.y)}, true,
                          vertex.shape};
    const Candidate edge = places_->nearest(pointer, reach, skippedShape, places_->segments, places_->rims);
    if (edge.shape < 0)
        return std::nullopt;
    return SnapTarget{{roundedPixel(edge.x), roundedPixel(edge.y)}, false, edge.shape};
}
