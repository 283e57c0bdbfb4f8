#pragma once

#include "editor/area_values.h"
#include "editor/shape_geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One area as the HTML5 and SVG writers see it.
struct MarkupArea {
    std::string name;
    AreaLineValues values;               // as written in its line
    std::optional<ShapeGeometry> shape;  // as the redraw reads it, if it can
};

std::vector<MarkupArea> markupAreas(const std::vector<std::string>& entries, const std::vector<std::string>& lines);

// A rectangle's corners as left, top, right, bottom, whatever order its line gives them in.
struct Box {
    std::int64_t left, top, right, bottom;
};
Box boxOf(const ShapeGeometry& rectangle);

// Text inside a double-quoted attribute value: `"` and `<` are escaped; `&` stays as typed,
// since the texts are HTML source. Bytes that are no UTF-8 are kept.
std::string attributeText(std::string_view text);
// Text between tags: `<` is escaped.
std::string elementText(std::string_view text);
