#pragma once

#include "editor/tools/picture_tool.h"

#include <optional>

// The rectangle tool: a click gives the first corner, the next the opposite one, in click
// order; then the properties are asked for and the tool is left.
class RectangleTool final : public PictureTool {
public:
    explicit RectangleTool(ToolContext& context) : context_(context) {}

    // Chosen: no corner yet.
    void start() { firstCorner_.reset(); }

    void release(const ToolPointer& pointer) override;
    Qt::CursorShape cursor() const override { return Qt::CrossCursor; }

private:
    ToolContext& context_;
    std::optional<OutlinePoint> firstCorner_;
};
