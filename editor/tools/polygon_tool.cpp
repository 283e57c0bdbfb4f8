/*
 * Gathers clicks as "x,y" texts in one list, which serves both the drawing and the result: edges
 * are drawn from its texts turned back into points, and the finished polygon takes the same texts
 * joined.
 */
#include "editor/tools/polygon_tool.h"

#include "editor/picture_view.h"
#include "editor/point_text.h"
#include "editor/shape_constraints.h"
#include "editor/tools/pointer_placing.h"
#include "editor/tools/shape_adding.h"

void PolygonTool::move(const ToolPointer& pointer)
{
    showPlaceMark(context_, pointer);
}

void PolygonTool::release(const ToolPointer& pointer)
{
    // Shift keeps the new edge to a step of angle, wherever the grid or an area would put it.
    const OutlinePoint placed = (pointer.modifiers & Qt::ShiftModifier) && !points_.empty()
                                    ? alongAngleStep(pointFromText(points_.back()), pointer.pixel)
                                    : placedPoint(context_, pointer.pixel, pointer);
    // Drawn before the push, while back() is still the previous point.
    if (!points_.empty())
        context_.view().drawPreview({pointFromText(points_.back()), placed});
    points_.push_back(pointText(placed.x, placed.y));
}

void PolygonTool::finish()
{
    // Needs at least one point, as both ends are read.
    context_.view().drawPreview({pointFromText(points_.back()), pointFromText(points_.front())});
    const std::vector<std::string> points = std::move(points_);
    points_.clear();
    addAskedShape(context_, ShapeKind::Poly, joinPoints(points));
}
