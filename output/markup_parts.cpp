/*
 * Prepares shapes and texts for markup output. markupAreas pairs each shape entry with its area
 * line and gathers kind, name, written values and geometry, while extentOf reduces a geometry to
 * its bounding box. The other functions turn raw text into an attribute value, element content, a
 * URL or a map name, each replacing its own set of characters.
 */
#include "output/markup_parts.h"

#include "editor/area_map.h"
#include "output/area_attributes.h"

#include <algorithm>
#include <cctype>

std::vector<MarkupArea> markupAreas(const std::vector<std::string>& entries, const std::vector<std::string>& lines)
{
    std::vector<MarkupArea> areas;
    // When the lists differ in length, the surplus at the end of the longer one is left out.
    const std::size_t count = std::min(entries.size(), lines.size());
    areas.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        areas.push_back({kindOf(entries[i]), AreaMap::nameOf(entries[i]), readWrittenValues(lines[i]),
                         readGeometry(entries[i], lines[i])});
    return areas;
}

Extent extentOf(const ShapeGeometry& shape)
{
    if (shape.kind == ShapeKind::Circ) {
        const OutlinePoint c = shape.points[0];
        // A negative radius counts as 0, which makes the box a single point. The 64-bit radius
        // also makes the sums below 64-bit. Centre 10,20 with radius 5 gives 5, 15, 15, 25.
        const std::int64_t r = std::max(shape.radius, 0);
        return {c.x - r, c.y - r, c.x + r, c.y + r};
    }
    // Starts from the first point, so the shape must have at least one; starting from zeros would
    // pull the origin into the box.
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

// Writes a byte as '%' and two hex digits, upper half first: 0x20 becomes "%20".
void appendEncoded(std::string& text, unsigned char c)
{
    constexpr char digits[] = "0123456789ABCDEF";
    text += '%';
    text += digits[c >> 4];
    text += digits[c & 15];
}

} // namespace

namespace {

bool isSchemeChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The URL's scheme in lower case, or empty for a relative URL.
std::string schemeOf(std::string_view url)
{
    const std::size_t colon = url.find(':');
    // The text before the first colon must start with a letter and hold scheme characters alone:
    // "a/b:c" has no scheme because of its slash.
    if (colon == url.npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))
        || !std::all_of(url.begin(), url.begin() + colon, isSchemeChar))
        return {};
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

bool isSpecialScheme(std::string_view scheme)
{
    for (const std::string_view special : {"http", "https", "file", "ftp", "ws", "wss"}) {
        if (scheme == special)
            return true;
    }
    return false;
}

bool isBlankOrControl(char c)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
    // controls.
    return static_cast<unsigned char>(c) <= 0x20;
}

} // namespace

std::string urlText(std::string_view url)
{
    // As a browser reads it: blanks and controls around it are dropped, tabs and line breaks
    // inside it too, and in a web address or a relative one a backslash is a slash.
    while (!url.empty() && isBlankOrControl(url.front()))
        url.remove_prefix(1);
    while (!url.empty() && isBlankOrControl(url.back()))
        url.remove_suffix(1);
    std::string cleaned;
    for (const char c : url) {
        if (c != '\t' && c != '\n' && c != '\r')
            cleaned += c;
    }
    // Read after the cleaning, so that a line break inside "ht\ntp:" does not hide the scheme.
    const std::string scheme = schemeOf(cleaned);
    if (scheme.empty() || isSpecialScheme(scheme))
        std::replace(cleaned.begin(), cleaned.end(), '\\', '/');

    // Square brackets belong to a host's address; anywhere else they are encoded.
    const std::size_t afterScheme = scheme.empty() ? 0 : scheme.size() + 1;
    // These starting values make an empty range, so without "//" no position counts as inside the
    // host.
    std::size_t hostStart = cleaned.npos;
    std::size_t hostEnd = 0;
    if (cleaned.compare(afterScheme, 2, "//") == 0) {
        hostStart = afterScheme + 2;
        hostEnd = std::min(cleaned.find_first_of("/?#", hostStart), cleaned.size());
    }
    std::string text;
    text.reserve(cleaned.size());
    for (std::size_t i = 0; i < cleaned.size(); ++i) {
        const auto c = static_cast<unsigned char>(cleaned[i]);
        const bool inHost = i >= hostStart && i < hostEnd;
        // A '%' with two hex digits after it is taken as already encoded: "a%20b" stays, but
        // "100%" becomes "100%25".
        const bool lonePercent =
            c == '%' && !(i + 2 < cleaned.size() && isHexDigit(cleaned[i + 1]) && isHexDigit(cleaned[i + 2]));
        // Bytes from 0x80 up pass unchanged. The double quote is encoded, so the result cannot end
        // a double-quoted attribute.
        if (c < 0x20 || c == 0x7F || std::string_view(" \"<>`{}|\\^").find(char(c)) != std::string_view::npos
            || ((c == '[' || c == ']') && !inHost) || lonePercent)
            appendEncoded(text, c);
        else
            text += char(c);
    }
    return text;
}

std::string fileNameUrlText(std::string_view name)
{
    // Every character that would end the name or mean something else in a URL is encoded.
    std::string text;
    text.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Unlike in urlText, '%' is encoded every time, because the name is literal: "a%20b"
        // becomes "a%2520b". An unencoded ':' could make the start of the name read as a scheme.
        if (byte <= 0x20 || byte == 0x7F || std::string_view("\"#%:<>?[\\]^`{|}").find(c) != std::string_view::npos)
            appendEncoded(text, byte);
        else
            text += c;
    }
    return text;
}

std::string mapNameText(std::string_view name)
{
    if (name.empty())
        return "map";
    std::string text = attributeText(name);
    // Each blank becomes one underscore, so "my map" gives "my_map". The escapes added before hold
    // no blanks and come through whole.
    for (char& c : text) {
        if (std::string_view(" \t\n\f\r").find(c) != std::string_view::npos)
            c = '_';
    }
    return text;
}
