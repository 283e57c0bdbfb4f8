#pragma once

#include "editor/area_values.h"
#include "editor/shape_geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One area as the HTML5 and SVG writers see it.
struct MarkupArea {
    ShapeKind kind;                      // by its shape list entry
    std::string name;
    AreaLineValues values;               // as written in its line
    std::optional<ShapeGeometry> shape;  // as the redraw reads it, if it can
};

std::vector<MarkupArea> markupAreas(const std::vector<std::string>& entries, const std::vector<std::string>& lines);

// The smallest box around a shape, edges included: a rectangle's corners as left, top, right,
// bottom, whatever order its line gives them in.
struct Extent {
    std::int64_t left, top, right, bottom;

    bool meets(const Extent& other) const
    {
        return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
    }
};
Extent extentOf(const ShapeGeometry& shape);

// Text inside a double-quoted attribute value: `"` and `<` are escaped; `&` stays as typed,
// since the texts are HTML source. Bytes that are no UTF-8 are kept.
std::string attributeText(std::string_view text);
// Text between tags: `<` is escaped.
std::string elementText(std::string_view text);
// A URL as an attribute value: the characters a URL may not hold (a blank, a quote, angle
// brackets, a lone `%`...) percent-encoded, as a browser encodes them when it follows the link.
std::string urlText(std::string_view url);
// A file's name as a relative URL that names just that file.
std::string fileNameUrlText(std::string_view name);
// A map's name as an HTML5 map name: a name must be there and hold no blanks.
std::string mapNameText(std::string_view name);
