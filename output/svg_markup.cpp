#include "output/markup_parts.h"
#include "output/markup_writers.h"
#include "toolkit/text_rules.h"

#include <algorithm>

namespace {

std::string quotedNumber(std::int64_t value)
{
    return "\"" + intToStr(value) + "\"";
}

std::string shapeElement(const ShapeGeometry& shape)
{
    switch (shape.kind) {
    case ShapeKind::Rect: {
        const Extent box = extentOf(shape);
        return "<rect x=" + quotedNumber(box.left) + " y=" + quotedNumber(box.top) + " width=" + quotedNumber(box.right - box.left)
            + " height=" + quotedNumber(box.bottom - box.top) + "/>";
    }
    case ShapeKind::Circ:
        return "<circle cx=" + quotedNumber(shape.points[0].x) + " cy=" + quotedNumber(shape.points[0].y)
            + " r=" + quotedNumber(shape.radius) + "/>";
    case ShapeKind::Poly:
    case ShapeKind::Other:
        break;
    }
    std::string points;
    for (const OutlinePoint& point : shape.points) {
        if (!points.empty())
            points += ' ';
        points += intToStr(point.x) + "," + intToStr(point.y);
    }
    return "<polygon points=\"" + points + "\"/>";
}

// The link of an area; the pointer's copy of it is left out of the keyboard's way and the
// reader's, its keyboard copy carries the name.
std::string linkElement(const MarkupArea& area, bool forPointerOnly)
{
    std::string link = "<a href=\"" + urlText(area.values.url) + "\"";
    if (!area.values.target.empty())
        link += " target=\"" + attributeText(area.values.target) + "\"";
    if (forPointerOnly)
        link += " tabindex=\"-1\"";
    link += ">";
    if (!forPointerOnly && !area.name.empty())
        link += "<title>" + elementText(area.name) + "</title>";
    return link + shapeElement(*area.shape) + "</a>";
}

// Like an area without a URL, its bare shape takes the click and goes nowhere.
std::string pointerElement(const MarkupArea& area)
{
    return area.values.url.empty() ? shapeElement(*area.shape) : linkElement(area, true);
}

bool anyMeet(const std::vector<const MarkupArea*>& areas)
{
    std::vector<Extent> extents;
    for (const MarkupArea* area : areas)
        extents.push_back(extentOf(*area->shape));
    std::sort(extents.begin(), extents.end(), [](const Extent& a, const Extent& b) { return a.left < b.left; });
    for (std::size_t i = 0; i < extents.size(); ++i) {
        for (std::size_t j = i + 1; j < extents.size() && extents[j].left <= extents[i].right; ++j) {
            if (extents[i].meets(extents[j]))
                return true;
        }
    }
    return false;
}

} // namespace

std::vector<std::string> buildSvgLines(const MapMarkupSource& source)
{
    // A line the redraw cannot read has no shape to draw; the check names it.
    const std::vector<MarkupArea> all = markupAreas(source.entries, source.lines);
    std::vector<const MarkupArea*> areas;
    for (const MarkupArea& area : all) {
        if (area.shape)
            areas.push_back(&area);
    }
    // In an image map the first area holding a point takes its click, in SVG the last one drawn.
    // Where areas may overlap, the pointer gets its own copy of them drawn in reverse, and the
    // keyboard and readers keep theirs in list order.
    const bool layered = anyMeet(areas);

    std::vector<std::string> svg;
    svg.push_back("<svg class=\"image-map\" viewBox=\"0 0 " + intToStr(source.width) + " " + intToStr(source.height)
                  + "\" width=\"100%\" role=\"group\" aria-label=\"" + attributeText(source.mapName) + "\">");
    // The areas take clicks through a transparent fill, holes where their edges cross as an
    // image map has them, and show their outline while the pointer is on them or the keyboard
    // has reached them; the outline takes no clicks of its own. Scoped to the map, since a page
    // shares its styles.
    svg.emplace_back("<style>");
    svg.emplace_back(".image-map rect, .image-map circle, .image-map polygon"
                     " { fill: transparent; fill-rule: evenodd; pointer-events: visibleFill; }");
    svg.emplace_back(".image-map a:focus > *, .image-map a:hover > * { stroke: #e00; stroke-width: 3px; }");
    if (layered)
        svg.emplace_back(".image-map .keys * { pointer-events: none; }");
    svg.emplace_back("</style>");
    svg.push_back("<image href=\"" + fileNameUrlText(source.imageSrc) + "\" width=" + quotedNumber(source.width)
                  + " height=" + quotedNumber(source.height) + "/>");
    if (layered) {
        svg.emplace_back("<g aria-hidden=\"true\">");
        for (auto area = areas.rbegin(); area != areas.rend(); ++area)
            svg.push_back(pointerElement(**area));
        svg.emplace_back("</g>");
        svg.emplace_back("<g class=\"keys\">");
        for (const MarkupArea* area : areas) {
            if (!area->values.url.empty())
                svg.push_back(linkElement(*area, false));
        }
        svg.emplace_back("</g>");
    } else {
        for (const MarkupArea* area : areas)
            svg.push_back(area->values.url.empty() ? shapeElement(*area->shape) : linkElement(*area, false));
    }
    svg.emplace_back("</svg>");
    return svg;
}
