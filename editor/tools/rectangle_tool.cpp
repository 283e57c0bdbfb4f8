/*
 * Builds a rectangle from two clicks, with the optional first corner telling which click comes
 * next.
 */
#include "editor/tools/rectangle_tool.h"

#include "editor/picture_view.h"
#include "editor/point_text.h"
#include "editor/shape_constraints.h"
#include "editor/tools/pointer_placing.h"
#include "editor/tools/shape_adding.h"

void RectangleTool::move(const ToolPointer& pointer)
{
    showPlaceMark(context_, pointer);
}

void RectangleTool::release(const ToolPointer& pointer)
{
    if (!firstCorner_) {
        firstCorner_ = placedPoint(context_, pointer.pixel, pointer);
        return;
    }
    const OutlinePoint start = *firstCorner_;
    // Shift makes it a square, wherever the grid or another area would have put the corner.
    const OutlinePoint end = (pointer.modifiers & Qt::ShiftModifier) ? squareCorner(start, pointer.pixel)
                                                                      : placedPoint(context_, pointer.pixel, pointer);
    // Emptied before the properties are asked for, so a Cancel too leaves the next click to start
    // anew.
    firstCorner_.reset();
    // Five points, as the start closes the outline: (10,20) and (50,40) give (10,20), (10,40),
    // (50,40), (50,20), (10,20).
    context_.view().drawPreview({start, {start.x, end.y}, end, {end.x, start.y}, start});
    addAskedShape(context_, ShapeKind::Rect, pointText(start.x, start.y) + "," + pointText(end.x, end.y));
    context_.deselect();
}
