#include "editor/shape_kinds.h"
#include "output/markup_parts.h"
#include "output/markup_writers.h"
#include "toolkit/text_rules.h"

namespace {

// The kind the shape list gives it; for a kind the editor does not draw, the word its line has,
// in the spelling HTML5 knows where it has one.
std::string shapeWord(const MarkupArea& area)
{
    if (area.kind != ShapeKind::Other)
        return std::string(namesOf(area.kind).html5Word);
    const std::string& word = area.values.shape;
    if (const ShapeKindNames* names = kindOfShapeValue(word, LetterCase::Exact))
        return std::string(names->html5Word);
    return attributeText(word);
}

std::string joined(const std::vector<std::int64_t>& numbers)
{
    std::string text;
    for (const std::int64_t n : numbers) {
        if (!text.empty())
            text += ',';
        text += intToStr(n);
    }
    return text;
}

// A line the redraw cannot read keeps its coordinates as written.
std::string coordinates(const MarkupArea& area)
{
    if (!area.shape)
        return attributeText(area.values.coords);
    const ShapeGeometry& shape = *area.shape;
    switch (shape.kind) {
    case ShapeKind::Rect: {
        const Extent box = extentOf(shape);
        return joined({box.left, box.top, box.right, box.bottom});
    }
    case ShapeKind::Circ:
        return joined({shape.points[0].x, shape.points[0].y, shape.radius});
    case ShapeKind::Poly:
    case ShapeKind::Other:
        break;
    }
    std::vector<std::int64_t> numbers;
    for (const OutlinePoint& point : shape.points) {
        numbers.push_back(point.x);
        numbers.push_back(point.y);
    }
    return joined(numbers);
}

std::string areaElement(const MarkupArea& area)
{
    std::string element = "<area shape=\"" + shapeWord(area) + "\" coords=\"" + coordinates(area) + "\"";
    // An area without a URL is no link: it needs no alt text and has nowhere to open.
    if (!area.values.url.empty()) {
        element += " href=\"" + urlText(area.values.url) + "\"";
        if (!area.values.target.empty())
            element += " target=\"" + attributeText(area.values.target) + "\"";
        element += " alt=\"" + attributeText(area.name) + "\"";
    }
    return element + ">";
}

} // namespace

std::vector<std::string> buildHtml5Lines(const MapMarkupSource& source)
{
    const std::string name = mapNameText(source.mapName);
    std::vector<std::string> html;
    html.reserve(source.lines.size() + 5);
    html.push_back("<img src=\"" + fileNameUrlText(source.imageSrc) + "\" width=\"" + intToStr(source.width) + "\" height=\""
                   + intToStr(source.height) + "\" alt=\"" + attributeText(source.mapName) + "\" usemap=\"#" + name + "\">");
    html.emplace_back();
    html.push_back("<map name=\"" + name + "\">");
    for (const MarkupArea& area : markupAreas(source.entries, source.lines))
        html.push_back(areaElement(area));
    html.emplace_back();
    html.emplace_back("</map>");
    return html;
}
