/*
 * Turns a press, pointer moves and a release into one circle: press and move store points already
 * put through the placing rules, preview passes them to the redraw as a rubber band, and release
 * makes the line's text from the same two points.
 */
#include "editor/tools/circle_tool.h"

#include "editor/point_text.h"
#include "editor/tools/pointer_placing.h"
#include "editor/tools/shape_adding.h"
#include "toolkit/text_rules.h"

void CircleTool::press(const ToolPointer& pointer)
{
    dragging_ = true;
    centre_ = placedPoint(context_, pointer.pixel, pointer);
}

void CircleTool::move(const ToolPointer& pointer)
{
    showPlaceMark(context_, pointer);
    pointer_ = placedPoint(context_, pointer.pixel, pointer);
    context_.redraw();
}

void CircleTool::release(const ToolPointer&)
{
    // Cleared first: preview adds no band to a redraw from here on.
    dragging_ = false;
    const std::int32_t r = rubberBandRadius(centre_.x, centre_.y, pointer_.x, pointer_.y);
    // On OK no redraw follows: the last rubber band stays as the circle's outline.
    addAskedShape(context_, ShapeKind::Circ, pointText(centre_.x, centre_.y) + "," + intToStr(r));
    context_.endMoveMode();
    context_.deselect();
}

void CircleTool::preview(SceneRequest& scene) const
{
    if (dragging_)
        scene.band = CircleDrag{centre_.x, centre_.y, pointer_.x, pointer_.y};
}
