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

Extent extentOf(const ShapeGeometry& shape)
{
    if (shape.kind == ShapeKind::Circ) {
        const OutlinePoint c = shape.points[0];
        const std::int64_t r = std::max(shape.radius, 0);
        return {c.x - r, c.y - r, c.x + r, c.y + r};
    }
    Extent extent{shape.points[0].x, shape.points[0].y, shape.points[0].x, shape.points[0].y};
    for (const OutlinePoint& p : shape.points) {
        extent.left = std::min<std::int64_t>(extent.left, p.x);
        extent.top = std::min<std::int64_t>(extent.top, p.y);
        extent.right = std::max<std::int64_t>(extent.right, p.x);
        extent.bottom = std::max<std::int64_t>(extent.bottom, p.y);
    }
    return extent;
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

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void appendEncoded(std::string& text, unsigned char c)
{
    constexpr char digits[] = "0123456789ABCDEF";
    text += '%';
    text += digits[c >> 4];
    text += digits[c & 15];
}

} // namespace

std::string urlText(std::string_view url)
{
    // Square brackets belong to a host's address; anywhere else they are encoded.
    std::size_t hostStart = url.find("://");
    std::size_t hostEnd = 0;
    if (hostStart != url.npos) {
        hostStart += 3;
        hostEnd = std::min(url.find_first_of("/?#", hostStart), url.size());
    }
    std::string text;
    text.reserve(url.size());
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        const bool inHost = hostStart != url.npos && i >= hostStart && i < hostEnd;
        const bool lonePercent = c == '%' && !(i + 2 < url.size() && isHexDigit(url[i + 1]) && isHexDigit(url[i + 2]));
        if (c < 0x20 || c == 0x7F || std::string_view(" \"<>`{}|\\^").find(char(c)) != std::string_view::npos
            || ((c == '[' || c == ']') && !inHost) || lonePercent)
            appendEncoded(text, c);
        else
            text += char(c);
    }
    return text;
}

std::string mapNameText(std::string_view name)
{
    if (name.empty())
        return "map";
    std::string text = attributeText(name);
    for (char& c : text) {
        if (std::string_view(" \t\n\f\r").find(c) != std::string_view::npos)
            c = '_';
    }
    return text;
}
