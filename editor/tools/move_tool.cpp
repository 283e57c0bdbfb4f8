/*
 * Moves the selected shape by dragging, and commits what was drawn, not what the pointer last
 * said. A press records the starting point, each move turns the pointer's travel into an offset
 * and redraws, and preview puts that offset into the scene. The release reads the offset back from
 * the view's scene, provided a redraw has shown it since the redraw count was last noted.
 */
#include "editor/tools/move_tool.h"

#include "editor/area_map.h"
#include "editor/picture_view.h"
#include "editor/shape_geometry.h"
#include "editor/tools/pointer_placing.h"

#include <cstdint>
#include <limits>

void MoveTool::start()
{
    cursor_ = Qt::SizeAllCursor;
    forgetShownMove();
}

void MoveTool::forgetShownMove()
{
    forgottenAt_ = context_.view().redrawCount();
}

bool MoveTool::moveShown() const
{
    const PictureView& view = context_.view();
    const SceneReading& scene = view.scene();
    return view.redrawCount() > forgottenAt_ && scene.selectedRewrites() && scene.selected() == context_.selectedShape();
}

void MoveTool::press(const ToolPointer& pointer)
{
    down_ = pointer.at;
    // Left empty when nothing is selected, the grid is off or the line gives no points; the drag
    // then follows the pointer freely.
    firstPoint_.reset();
    const int selected = context_.selectedShape();
    if (selected < 0 || !context_.placing().rules().toGrid)
        return;
    const ShapePair& shapes = context_.document().shapes();
    if (const std::optional<ShapeGeometry> shape = readGeometry(shapes.entry(selected), shapes.line(selected));
        shape && !shape->points.empty())
        firstPoint_ = shape->points.front();
}

void MoveTool::move(const ToolPointer& pointer)
{
    if (!pointer.buttonHeld)
        return;
    // Taken away from the coordinates: the offset is the way back from the pointer to the press.
    offset_ = context_.view().pictureTravel(pointer.at, down_);
    if (firstPoint_ && !(pointer.modifiers & PointerPlacing::freeModifier))
        offset_ = offsetOnGrid(*firstPoint_, offset_, context_.placing().rules().grid);
    context_.redraw();
}

// The offset that takes the shape's first point to the grid point nearest where the drag
// would take it; the drag's own when that would leave the coordinates' range.
OutlinePoint MoveTool::offsetOnGrid(OutlinePoint first, OutlinePoint offset, const GridSettings& grid)
{
    // Worked in 64 bits, as the difference of two 32-bit values may not fit in 32. With first.x 12
    // and offset.x -7 the drag leads to 19; if the grid point is at 20, dx is 12 - 20 = -8.
    const std::int64_t x = std::int64_t{first.x} - offset.x;
    const std::int64_t y = std::int64_t{first.y} - offset.y;
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    if (x < lowest || x > highest || y < lowest || y > highest)
        return offset;
    const OutlinePoint onGrid = snapToGrid({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)}, grid);
    const std::int64_t dx = std::int64_t{first.x} - onGrid.x;
    const std::int64_t dy = std::int64_t{first.y} - onGrid.y;
    if (dx < lowest || dx > highest || dy < lowest || dy > highest)
        return offset;
    return {static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy)};
}

void MoveTool::release(const ToolPointer&)
{
    // Zeroed on every path: a leftover offset would shift the shape again at the next redraw, on
    // top of the rewritten line.
    offset_ = {0, 0};
    const int selected = context_.selectedShape();
    if (selected < 0 || !moveShown())
        return;
    const OutlinePoint shown = context_.view().scene().request().offset;
    // Noted again before the commit, so the same shown move is not committed twice without a
    // redraw in between.
    forgetShownMove();
    const ShapePair& shapes = context_.document().shapes();
    std::string moved =
        rewriteLine(kindOf(shapes.entry(selected)), readCoordinates(shapes.line(selected)), shown.x, shown.y);
    if (!moved.empty())
        context_.document().move(selected, std::move(moved));
}

void MoveTool::doubleClick()
{
    offset_ = {0, 0};
    forgetShownMove();
    context_.endMoveMode();
}

void MoveTool::preview(SceneRequest& scene) const
{
    scene.offset = offset_;
}
