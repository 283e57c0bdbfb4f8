#pragma once

#include "editor/outline.h"

#include <string>
#include <string_view>
#include <vector>

// The points of a shape under construction are kept as "x,y" texts in click order.
std::string pointText(std::int32_t x, std::int32_t y);
OutlinePoint pointFromText(std::string_view text);
// The coordinate text of a polygon: the points joined by commas.
std::string joinPoints(const std::vector<std::string>& points);
