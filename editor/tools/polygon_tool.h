#pragma once

#include "editor/tools/picture_tool.h"

#include <string>
#include <vector>

// The polygon tool: every click adds a point, from the second on with an edge from the one
// before, kept to steps of 15 degrees with Shift; Deselect closes the polygon and asks for its
// properties.
class PolygonTool final : public PictureTool {
public:
    explicit PolygonTool(ToolContext& context) : context_(context) {}

    // Chosen: a polygon of no points yet.
    void start() { points_.clear(); }
    bool hasPoints() const { return !points_.empty(); }
    // The closing edge, the properties asked for and the polygon added on OK; no points after.
    void finish();

    void move(const ToolPointer& pointer) override;
    void release(const ToolPointer& pointer) override;
    Qt::CursorShape cursor() const override { return Qt::CrossCursor; }

private:
    ToolContext& context_;
    // As "x,y" texts in click order: the coordinates the polygon gets.
    std::vector<std::string> points_;
};
