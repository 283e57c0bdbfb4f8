#pragma once

#include "editor/tools/picture_tool.h"

#include <optional>

// The rectangle tool: a click gives the first corner, the next the opposite one, in click
// order, each placed on the grid or another area's point when those are on, the second
// making a square with Shift; then the properties are asked for and the tool is left.
class RectangleTool final : public PictureTool {
public:
    explicit RectangleTool(ToolContext& context) : context_(context) {}

    // Chosen: no corner yet.
    void start() { firstCorner_.reset(); }

    void move(const ToolPointer& pointer) override;
    void release(const ToolPointer& pointer) override;
    Qt::CursorShape cursor() const override { return Qt::CrossCursor; }

private:
    ToolContext& context_;
    std::optional<OutlinePoint> firstCorner_;
};
