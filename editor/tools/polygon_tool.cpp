#include "editor/tools/polygon_tool.h"

#include "editor/picture_view.h"
#include "editor/point_text.h"
#include "editor/tools/shape_adding.h"

void PolygonTool::release(const ToolPointer& pointer)
{
    const std::string point = pointText(pointer.pixel.x, pointer.pixel.y);
    if (!points_.empty())
        context_.view().drawPreview({pointFromText(points_.back()), pointer.pixel});
    points_.push_back(point);
}

void PolygonTool::finish()
{
    context_.view().drawPreview({pointFromText(points_.back()), pointFromText(points_.front())});
    const std::vector<std::string> points = std::move(points_);
    points_.clear();
    addAskedShape(context_, ShapeKind::Poly, joinPoints(points));
}
