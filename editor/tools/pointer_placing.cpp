/*
 * Decides where a pointer position lands, trying a nearby area before the grid. mark gives the
 * snapped point or nothing, and place falls back on the candidate, so the mark shown and the point
 * placed follow the same rule. The index of the areas is rebuilt only when the shapes' revision
 * has changed.
 */
#include "editor/tools/pointer_placing.h"

#include "editor/area_map.h"
#include "editor/picture_view.h"
#include "editor/shape_pair.h"

#include <vector>

OutlinePoint PointerPlacing::place(OutlinePoint candidate, const ToolPointer& pointer, ZoomFactor zoom,
                                   const ShapePair& shapes, int skipped)
{
    return mark(candidate, pointer, zoom, shapes, skipped).value_or(candidate);
}

std::optional<OutlinePoint> PointerPlacing::mark(OutlinePoint candidate, const ToolPointer& pointer, ZoomFactor zoom,
                                                 const ShapePair& shapes, int skipped)
{
    if (pointer.modifiers & freeModifier)
        return std::nullopt;
    // An area's point is the more deliberate aim: it wins over the grid.
    if (rules_.toAreas) {
        // The reach is fixed on screen and converted to picture pixels: at zoom 2/1 it is 6 * 1 /
        // 2 = 3, at 1/2 it is 12.
        const double reach = double(areaReach) * double(zoom.den) / double(zoom.num);
        if (const std::optional<SnapTarget> target = areas(shapes).snap(candidate.x, candidate.y, reach, skipped))
            return target->at;
    }
    if (rules_.toGrid)
        return snapToGrid(candidate, rules_.grid);
    return std::nullopt;
}

const AreaSnapIndex& PointerPlacing::areas(const ShapePair& shapes)
{
    // Empty at first, so it differs from every revision and the first call builds the index.
    if (indexRevision_ != shapes.revision()) {
        std::vector<std::optional<ShapeGeometry>> geometry;
        geometry.reserve(static_cast<std::size_t>(shapes.count()));
        // An unreadable line still takes its place, keeping position k equal to shape index k,
        // which skipped refers to.
        for (int k = 0; k < shapes.count(); ++k)
            geometry.push_back(readGeometry(shapes.entry(k), shapes.line(k)));
        index_ = AreaSnapIndex(geometry);
        indexRevision_ = shapes.revision();
    }
    return index_;
}

OutlinePoint placedPoint(ToolContext& context, OutlinePoint candidate, const ToolPointer& pointer, int skipped)
{
    return context.placing().place(candidate, pointer, context.view().zoom(), context.document().shapes(), skipped);
}

void showPlaceMark(ToolContext& context, const ToolPointer& pointer, int skipped)
{
    context.view().setPlaceMark(
        context.placing().mark(pointer.pixel, pointer, context.view().zoom(), context.document().shapes(), skipped));
}
