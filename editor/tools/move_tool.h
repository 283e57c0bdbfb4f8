#pragma once

#include "editor/grid.h"
#include "editor/tools/picture_tool.h"

#include <cstdint>
#include <optional>

// Move Shape: a drag moves the selected shape with the pointer, halved at twice the size, its
// first point kept on the grid when Snap to Grid is on, and the release commits the line as
// the last redraw showed it. Each press starts a new drag from
// where the last one left the shape.
class MoveTool final : public PictureTool {
public:
    explicit MoveTool(ToolContext& context) : context_(context) {}

    // Move mode switched on: nothing is shown moved yet.
    void start();
    // Whatever was shown moved is not committed by the next release.
    void forgetShownMove();
    // The default arrow while move mode stays on, as Deselect leaves it.
    void showArrow() { cursor_ = Qt::ArrowCursor; }

    void press(const ToolPointer& pointer) override;
    void move(const ToolPointer& pointer) override;
    void release(const ToolPointer& pointer) override;
    // Ends move mode; the presses and releases before it have committed what they dragged.
    void doubleClick() override;
    Qt::CursorShape cursor() const override { return cursor_; }
    void preview(SceneRequest& scene) const override;

private:
    // Whether a redraw since the move was last forgotten showed the selected shape moved and its
    // line rewritten there.
    bool moveShown() const;
    static OutlinePoint offsetOnGrid(OutlinePoint first, OutlinePoint offset, const GridSettings& grid);

    ToolContext& context_;
    QPoint down_;
    OutlinePoint offset_{0, 0};
    // The selected shape's first point as the drag began, when it is to land on the grid.
    std::optional<OutlinePoint> firstPoint_;
    Qt::CursorShape cursor_ = Qt::SizeAllCursor;
    // The view's redraw count when the move shown was last forgotten.
    std::uint64_t forgottenAt_ = 0;
};
