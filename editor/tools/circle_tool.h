#pragma once

#include "editor/tools/picture_tool.h"

// The circle tool: a press fixes the centre, the pointer drags out the rubber band, the release
// asks for the circle's properties and leaves the tool. The radius is the larger of the two
// axis distances from the centre to the last pointer position seen.
class CircleTool final : public PictureTool {
public:
    explicit CircleTool(ToolContext& context) : context_(context) {}

    void press(const ToolPointer& pointer) override;
    // Every move redraws, with a button held or not.
    void move(const ToolPointer& pointer) override;
    void release(const ToolPointer& pointer) override;
    Qt::CursorShape cursor() const override { return Qt::CrossCursor; }
    void preview(SceneRequest& scene) const override;

private:
    ToolContext& context_;
    bool dragging_ = false;
    OutlinePoint centre_{0, 0};
    OutlinePoint pointer_{0, 0};
};
