#pragma once

#include "editor/shape_geometry.h"
#include "editor/tools/picture_tool.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The idle tool, with a picture shown: a press picks the area under it or takes a handle of the
// selected one, and dragging the handle reshapes the area; the right button opens the area's
// menu; the arrows nudge the selected area and Delete takes out the vertex under the pointer.
class PickTool final : public PictureTool {
public:
    explicit PickTool(ToolContext& context) : context_(context) {}

    // Shows the selected shape's handles while this tool is at work, and none otherwise; a drag
    // of a shape that changed or is no longer selected ends.
    void showSelection(bool atWork);
    // The menu's Remove Point: the vertex under the pointer, when the polygon keeps three.
    void removePointUnderPointer();
    void pointerLeft() { pointerAt_.reset(); }
    // The default arrow until the pointer moves over a handle.
    void showArrow() { restWith(Qt::ArrowCursor); }
    // The cursor shown where no grip is under the pointer.
    void restWith(Qt::CursorShape cursor) { cursor_ = resting_ = cursor; }

    void press(const ToolPointer& pointer) override;
    void move(const ToolPointer& pointer) override;
    void release(const ToolPointer& pointer) override;
    bool key(int key, Qt::KeyboardModifiers modifiers, bool act) override;
    Qt::CursorShape cursor() const override { return cursor_; }
    void preview(SceneRequest& scene) const override;

private:
    struct HandleDrag {
        int index = -1;
        std::uint64_t revision = 0;
        Handle handle;
        ShapeGeometry start;
        // The line as the last pointer move reshaped it; nothing before the first move.
        std::optional<std::string> shownLine;
    };

    bool pictureShown() const;
    std::optional<ShapeGeometry> selectedGeometry() const;
    void showHandles(const std::optional<ShapeGeometry>& shape);
    std::optional<Handle> handleAt(QPoint at) const;
    void dragHandleTo(const ToolPointer& pointer);
    void finishHandleDrag();
    void showMenu(QPoint at);
    void nudgeSelected(std::int32_t dx, std::int32_t dy);
    void removePointAt(QPoint at);

    // The selected shape's geometry as last read, with the line it was read from: a long
    // polygon is read once, not at every pointer move or key.
    struct KnownGeometry {
        ShapeKind kind = ShapeKind::Other;
        std::string line;
        ShapeGeometry shape;
    };

    ToolContext& context_;
    mutable std::optional<KnownGeometry> known_;
    std::optional<HandleDrag> drag_;
    std::vector<Handle> handles_;
    std::optional<QPoint> pointerAt_;
    QPoint down_;
    bool held_ = false;
    Qt::CursorShape cursor_ = Qt::ArrowCursor;
    Qt::CursorShape resting_ = Qt::ArrowCursor;
};
