#include "editor/tools/move_tool.h"

#include "editor/area_map.h"
#include "editor/picture_view.h"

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
}

void MoveTool::move(const ToolPointer& pointer)
{
    if (!pointer.buttonHeld)
        return;
    // Taken away from the coordinates: the offset is the way back from the pointer to the press.
    offset_ = context_.view().pictureTravel(pointer.at, down_);
    context_.redraw();
}

void MoveTool::release(const ToolPointer&)
{
    offset_ = {0, 0};
    const int selected = context_.selectedShape();
    if (selected < 0 || !moveShown())
        return;
    const OutlinePoint shown = context_.view().scene().request().offset;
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
