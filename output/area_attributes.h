#pragma once

#include "editor/area_values.h"

#include <string_view>

// The values an area line was written with. A line in the layout the editor writes is split at
// its attribute markers, so a quote typed in the URL stays in the URL (it ends at the last
// target marker); any other line is read as the Edit command reads it.
AreaLineValues readWrittenValues(std::string_view areaLine);
