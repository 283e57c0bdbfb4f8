#include "editor/tools/rectangle_tool.h"

#include "editor/picture_view.h"
#include "editor/point_text.h"
#include "editor/tools/shape_adding.h"

void RectangleTool::release(const ToolPointer& pointer)
{
    if (!firstCorner_) {
        firstCorner_ = pointer.pixel;
        return;
    }
    const OutlinePoint start = *firstCorner_;
    const OutlinePoint end = pointer.pixel;
    firstCorner_.reset();
    context_.view().drawPreview({start, {start.x, end.y}, end, {end.x, start.y}, start});
    addAskedShape(context_, ShapeKind::Rect, pointText(start.x, start.y) + "," + pointText(end.x, end.y));
    context_.deselect();
}
