#pragma once

#include "editor/area_line.h"
#include "editor/tools/picture_tool.h"

#include <string>

// Asks for a new shape's properties and adds it as one step; a Cancel redraws, which takes the
// preview away. True when the shape was added.
bool addAskedShape(ToolContext& context, ShapeKind kind, const std::string& coords);
