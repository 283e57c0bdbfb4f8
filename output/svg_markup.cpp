#include "output/markup_parts.h"
#include "output/markup_writers.h"
#include "toolkit/text_rules.h"

namespace {

// The areas take clicks through a transparent fill and show their outline while the pointer is
// on them or the keyboard has reached them. Scoped to the map, since a page shares its styles.
const char* const style[] = {
    "<style>",
    ".image-map rect, .image-map circle, .image-map polygon { fill: transparent; }",
    ".image-map a:focus > *, .image-map a:hover > * { stroke: #e00; stroke-width: 3px; }",
    "</style>",
};

std::string number(std::int64_t value)
{
    return "\"" + intToStr(value) + "\"";
}

std::string shapeElement(const ShapeGeometry& shape)
{
    switch (shape.kind) {
    case ShapeKind::Rect: {
        const Box box = boxOf(shape);
        return "<rect x=" + number(box.left) + " y=" + number(box.top) + " width=" + number(box.right - box.left)
            + " height=" + number(box.bottom - box.top) + "/>";
    }
    case ShapeKind::Circ:
        return "<circle cx=" + number(shape.points[0].x) + " cy=" + number(shape.points[0].y)
            + " r=" + number(shape.radius) + "/>";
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

std::string areaElement(const MarkupArea& area)
{
    const std::string shape = shapeElement(*area.shape);
    // Like an area without a URL, the bare shape takes the click and goes nowhere.
    if (area.values.url.empty())
        return shape;
    std::string link = "<a href=\"" + attributeText(area.values.url) + "\"";
    if (!area.values.target.empty())
        link += " target=\"" + attributeText(area.values.target) + "\"";
    link += ">";
    if (!area.name.empty())
        link += "<title>" + elementText(area.name) + "</title>";
    return link + shape + "</a>";
}

} // namespace

std::vector<std::string> buildSvgLines(const MapMarkupSource& source)
{
    const std::string width = number(source.width);
    const std::string height = number(source.height);
    std::vector<std::string> svg;
    svg.push_back("<svg class=\"image-map\" viewBox=\"0 0 " + intToStr(source.width) + " " + intToStr(source.height)
                  + "\" width=\"100%\" role=\"group\" aria-label=\"" + attributeText(source.mapName) + "\">");
    svg.insert(svg.end(), std::begin(style), std::end(style));
    svg.push_back("<image href=\"" + attributeText(source.imageSrc) + "\" width=" + width + " height=" + height + "/>");
    // A line the redraw cannot read has no shape to draw; the check names it.
    for (const MarkupArea& area : markupAreas(source.entries, source.lines)) {
        if (area.shape)
            svg.push_back(areaElement(area));
    }
    svg.emplace_back("</svg>");
    return svg;
}
