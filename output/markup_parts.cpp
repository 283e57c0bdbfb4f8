#include "output/markup_parts.h"

#include "editor/area_map.h"
#include "output/area_attributes.h"

#include <algorithm>

std::vector<MarkupArea> markupAreas(const std::vector<std::string>& entries, const std::vector<std::string>& lines)
{
    std::vector<MarkupArea> areas;
    const std::size_t count = std::min(entries.size(), lines.size());
    areas.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        areas.push_back({AreaMap::nameOf(entries[i]), readWrittenValues(lines[i]), readGeometry(entries[i], lines[i])});
    return areas;
}

Box boxOf(const ShapeGeometry& rectangle)
{
    const OutlinePoint a = rectangle.points[0];
    const OutlinePoint b = rectangle.points[1];
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

namespace {

std::string escaped(std::string_view text, bool quotes)
{
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        if (c == '<')
            result += "&lt;";
        else if (c == '"' && quotes)
            result += "&quot;";
        else
            result += c;
    }
    return result;
}

} // namespace

std::string attributeText(std::string_view text)
{
    return escaped(text, true);
}

std::string elementText(std::string_view text)
{
    return escaped(text, false);
}
