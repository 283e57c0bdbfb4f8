#include "output/map_check.h"

#include "editor/area_map.h"
#include "editor/area_reading.h"
#include "editor/shape_geometry.h"
#include "output/area_attributes.h"
#include "output/markup_parts.h"
#include "toolkit/text_rules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace {

// What the redraw says about a line it cannot read.
std::string redrawMessage(std::string_view entry, std::string_view line)
{
    return AreaReading(kindOf(entry), line).failure();
}

const char* const covered = "is covered by the areas before it, so no click reaches it";

std::optional<std::string> sizeProblem(const ShapeGeometry& shape)
{
    switch (shape.kind) {
    case ShapeKind::Poly:
        if (shape.points.size() < 3)
            return "has fewer than three points";
        break;
    case ShapeKind::Rect:
        if (shape.points[0].x == shape.points[1].x || shape.points[0].y == shape.points[1].y)
            return "has no width or no height";
        break;
    case ShapeKind::Circ:
        if (shape.radius <= 0)
            return "has no radius";
        break;
    case ShapeKind::Other:
        break;
    }
    return std::nullopt;
}

struct DrawnArea {
    ShapeGeometry shape;
    Extent extent;
};

// Points a click is most likely to reach the area at, tried before every point of it is.
std::vector<OutlinePoint> likelyPoints(const DrawnArea& area)
{
    std::vector<OutlinePoint> points = area.shape.points;
    const auto middle = [](std::int64_t a, std::int64_t b) { return static_cast<std::int32_t>((a + b) / 2); };
    points.push_back({middle(area.extent.left, area.extent.right), middle(area.extent.top, area.extent.bottom)});
    return points;
}

struct Span {
    std::int64_t left, right; // empty when left > right
};

// The points of a row that a circle holds, all in one span; for another shape, the span of its
// extent, which holds them too.
Span rowSpan(const DrawnArea& area, std::int64_t y)
{
    const ShapeGeometry& shape = area.shape;
    if (shape.kind != ShapeKind::Circ)
        return {area.extent.left, area.extent.right};
    const std::int64_t dy = y - shape.points[0].y;
    const std::int64_t room = std::int64_t(shape.radius) * shape.radius - dy * dy;
    if (room < 0)
        return {1, 0};
    auto half = static_cast<std::int64_t>(std::sqrt(static_cast<double>(room)));
    while (half * half > room)
        --half;
    while ((half + 1) * (half + 1) <= room)
        ++half;
    return {shape.points[0].x - half, shape.points[0].x + half};
}

// The last x from p's on p's row up to which the area surely holds every point: a rectangle of
// no width or height holds only its two ends, a polygon's row is not worked out.
std::int64_t runEnd(const DrawnArea& area, OutlinePoint p)
{
    const Extent& e = area.extent;
    const bool solidRectangle = area.shape.kind == ShapeKind::Rect && e.left < e.right && e.top < e.bottom;
    return solidRectangle || area.shape.kind == ShapeKind::Circ ? rowSpan(area, p.y).right : p.x;
}

// Work left for finding where clicks reach the areas, in edges and points tried.
struct ReachBudget {
    std::int64_t left;

    bool holds(const ShapeGeometry& shape, OutlinePoint p)
    {
        left -= shape.kind == ShapeKind::Poly ? std::int64_t(shape.points.size()) : 1;
        return containsPoint(shape, p);
    }
};

enum class Reach { Reached, Covered, NoPoint, Unknown };

// Whether a click in the picture reaches the area: at a point no earlier area holds, a browser
// picking the first area that holds the clicked point; only at points earlier areas hold; at
// no point at all; or unknown when the work allowed ran out.
Reach reachOf(const DrawnArea& area, const std::vector<DrawnArea>& earlier, const Extent& picture, ReachBudget& budget)
{
    std::vector<const DrawnArea*> over;
    for (const DrawnArea& other : earlier) {
        if (other.extent.meets(area.extent))
            over.push_back(&other);
    }
    const Extent scan{std::max(area.extent.left, picture.left), std::max(area.extent.top, picture.top),
                      std::min(area.extent.right, picture.right), std::min(area.extent.bottom, picture.bottom)};
    const auto inPicture = [&](OutlinePoint p) {
        return scan.left <= p.x && p.x <= scan.right && scan.top <= p.y && p.y <= scan.bottom;
    };
    const auto coverer = [&](OutlinePoint p) -> const DrawnArea* {
        for (const DrawnArea* other : over) {
            if (budget.holds(other->shape, p))
                return other;
        }
        return nullptr;
    };
    for (const OutlinePoint p : likelyPoints(area)) {
        if (budget.left < 0)
            return Reach::Unknown;
        if (inPicture(p) && budget.holds(area.shape, p) && !coverer(p))
            return Reach::Reached;
    }
    bool holdsAny = false;
    for (std::int64_t y = scan.top; y <= scan.bottom; ++y) {
        --budget.left;
        const Span span = rowSpan(area, y);
        for (std::int64_t x = std::max(span.left, scan.left); x <= std::min(span.right, scan.right); ++x) {
            if (budget.left < 0)
                return Reach::Unknown;
            const OutlinePoint p{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
            if (!budget.holds(area.shape, p))
                continue;
            holdsAny = true;
            const DrawnArea* by = coverer(p);
            if (!by)
                return Reach::Reached;
            x = std::max(x, runEnd(*by, p));
        }
    }
    return holdsAny ? Reach::Covered : Reach::NoPoint;
}

bool partlyOutside(const Extent& extent, const Extent& picture)
{
    // A shape's edge on the picture's far side, one past its last pixel, is still on it.
    return extent.left < picture.left || extent.top < picture.top || extent.right > picture.right + 1
        || extent.bottom > picture.bottom + 1;
}

// Where the shape lies on the picture and whether a click reaches it there.
std::vector<std::string> placeProblems(const DrawnArea& area, bool hasSize, const std::vector<DrawnArea>& earlier,
                                       const Extent& picture, ReachBudget& budget, bool& unknown)
{
    if (!area.extent.meets(picture))
        return {"lies outside the picture"};
    const bool partly = partlyOutside(area.extent, picture);
    if (!hasSize)
        return partly ? std::vector<std::string>{"lies partly outside the picture"} : std::vector<std::string>{};
    switch (reachOf(area, earlier, picture, budget)) {
    case Reach::NoPoint:
        return {partly ? "lies outside the picture" : "has no inside, so no click reaches it"};
    case Reach::Covered:
        if (partly)
            return {"lies partly outside the picture", covered};
        return {covered};
    case Reach::Unknown:
        unknown = true;
        break;
    case Reach::Reached:
        break;
    }
    return partly ? std::vector<std::string>{"lies partly outside the picture"} : std::vector<std::string>{};
}

} // namespace

std::vector<MapProblem> checkMap(const std::vector<std::string>& entries, const std::vector<std::string>& lines,
                                 int pictureWidth, int pictureHeight, std::int64_t coverWork)
{
    // The points a click can land on: every pixel of the picture.
    const Extent picture{0, 0, std::int64_t(pictureWidth) - 1, std::int64_t(pictureHeight) - 1};
    std::vector<MapProblem> problems;
    std::vector<DrawnArea> drawn;
    std::map<std::pair<std::string, std::string>, int> firstWithLink;
    ReachBudget budget{coverWork};
    bool reachUnknown = false;
    const bool hasPicture = pictureWidth > 0 && pictureHeight > 0;
    const std::size_t count = std::min(entries.size(), lines.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(i);
        const auto report = [&](std::string text) { problems.push_back({index, std::move(text)}); };
        const std::string name = AreaMap::nameOf(entries[i]);
        const std::string url = readWrittenValues(lines[i]).url;

        if (url.empty())
            report("has no URL, so it links nowhere");
        else if (name.empty())
            report("has a URL but no name, so its link has no alt text");

        if (kindOf(entries[i]) != ShapeKind::Other) {
            if (const std::optional<ShapeGeometry> shape = readGeometry(entries[i], lines[i])) {
                const DrawnArea area{*shape, extentOf(*shape)};
                const std::optional<std::string> sizeTrouble = sizeProblem(*shape);
                if (sizeTrouble)
                    report(*sizeTrouble);
                if (hasPicture) {
                    for (std::string& problem : placeProblems(area, !sizeTrouble, drawn, picture, budget, reachUnknown))
                        report(std::move(problem));
                }
                drawn.push_back(area);
            } else {
                report(redrawMessage(entries[i], lines[i]));
            }
        }

        if (!url.empty() && !name.empty()) {
            const auto [first, isNew] = firstWithLink.try_emplace({url, name}, index);
            if (!isNew)
                report("has the same URL and name as area " + intToStr(first->second + 1));
        }
    }
    if (!hasPicture && count > 0)
        problems.push_back({-1, "No picture is loaded, so where the areas lie was not checked."});
    if (reachUnknown)
        problems.push_back({-1, "Some areas were too large to check whether the areas before them cover them."});
    return problems;
}
