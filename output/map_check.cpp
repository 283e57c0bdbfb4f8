#include "output/map_check.h"

#include "editor/area_map.h"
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
    const ShapeKind kind = kindOf(entry);
    const CoordinateReading reading = readCoordinates(line);
    try {
        planOutline(kind, reading, 0, 0);
        if (kind != ShapeKind::Circ)
            checkRewriteItems(reading);
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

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
    int index;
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

// The points of a row that a rectangle or a circle holds, all in one span; for a polygon, the
// span of its extent, which holds them too.
Span rowSpan(const ShapeGeometry& shape, const Extent& extent, std::int64_t y)
{
    if (shape.kind != ShapeKind::Circ)
        return {extent.left, extent.right};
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

// The last x from p's on p's row up to which the area surely holds every point.
std::int64_t runEnd(const DrawnArea& area, OutlinePoint p)
{
    return area.shape.kind == ShapeKind::Poly ? p.x : rowSpan(area.shape, area.extent, p.y).right;
}

// Work left for finding covered areas, in points tried.
struct CoverBudget {
    std::int64_t pointsLeft;
};

enum class Covered { No, Yes, Unknown };

// Whether no point of the area inside the picture is left uncovered by the areas before it, a
// browser picking the first area that holds the clicked point. An area with no point in the
// picture is reported as outside it instead.
Covered coveredByEarlier(const DrawnArea& area, const std::vector<DrawnArea>& earlier, const Extent& picture,
                         CoverBudget& budget)
{
    std::vector<const DrawnArea*> over;
    for (const DrawnArea& other : earlier) {
        if (other.extent.meets(area.extent))
            over.push_back(&other);
    }
    if (over.empty())
        return Covered::No;
    const Extent scan{std::max(area.extent.left, picture.left), std::max(area.extent.top, picture.top),
                      std::min(area.extent.right, picture.right), std::min(area.extent.bottom, picture.bottom)};
    const auto inPicture = [&](OutlinePoint p) {
        return scan.left <= p.x && p.x <= scan.right && scan.top <= p.y && p.y <= scan.bottom;
    };
    const auto coverer = [&](OutlinePoint p) -> const DrawnArea* {
        for (const DrawnArea* other : over) {
            if (containsPoint(other->shape, p))
                return other;
        }
        return nullptr;
    };
    for (const OutlinePoint p : likelyPoints(area)) {
        if (inPicture(p) && containsPoint(area.shape, p) && !coverer(p))
            return Covered::No;
    }
    bool holdsAny = false;
    for (std::int64_t y = scan.top; y <= scan.bottom; ++y) {
        const Span span = rowSpan(area.shape, area.extent, y);
        for (std::int64_t x = std::max(span.left, scan.left); x <= std::min(span.right, scan.right); ++x) {
            if (--budget.pointsLeft < 0)
                return Covered::Unknown;
            const OutlinePoint p{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
            if (!containsPoint(area.shape, p))
                continue;
            holdsAny = true;
            const DrawnArea* by = coverer(p);
            if (!by)
                return Covered::No;
            x = std::max(x, runEnd(*by, p));
        }
    }
    return holdsAny ? Covered::Yes : Covered::No;
}

std::optional<std::string> placeProblem(const Extent& extent, const Extent& picture)
{
    if (!extent.meets(picture))
        return "lies outside the picture";
    if (extent.left < picture.left || extent.top < picture.top || extent.right > picture.right + 1
        || extent.bottom > picture.bottom + 1)
        return "lies partly outside the picture";
    return std::nullopt;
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
    CoverBudget budget{coverWork};
    bool coverUnknown = false;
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
                const DrawnArea area{index, *shape, extentOf(*shape)};
                if (const auto problem = sizeProblem(*shape))
                    report(*problem);
                if (const auto problem = placeProblem(area.extent, picture))
                    report(*problem);
                if (!sizeProblem(*shape) && area.extent.meets(picture)) {
                    const Covered covered = coveredByEarlier(area, drawn, picture, budget);
                    if (covered == Covered::Yes)
                        report("is covered by the areas before it, so no click reaches it");
                    coverUnknown = coverUnknown || covered == Covered::Unknown;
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
    if (coverUnknown)
        problems.push_back({-1, "Some areas were too large to check whether the areas before them cover them."});
    return problems;
}
