#pragma once

#include "editor/area_snapping.h"
#include "editor/grid.h"
#include "editor/tools/picture_tool.h"
#include "editor/zoom.h"

#include <cstdint>
#include <optional>

class ShapePair;

// Where the tools put a point the pointer gives: on another area's vertex or edge near it, on
// the grid, or where it is. Held by the tools; the View menu sets its rules.
class PointerPlacing {
public:
    struct Rules {
        bool toGrid = false;
        bool toAreas = false;
        GridSettings grid;
    };
    // How near, in screen pixels, an area's vertex or edge must be to take the point.
    static constexpr int areaReach = 6;
    // Held while clicking or dragging, it places the point where the pointer is. Alt would be
    // the obvious key, but many desktops take Alt with a drag to move the window.
    static constexpr Qt::KeyboardModifier freeModifier = Qt::ControlModifier;

    const Rules& rules() const { return rules_; }
    void setRules(const Rules& rules) { rules_ = rules; }

    // The point placed for the candidate, leaving out the area skipped (the one being reshaped).
    OutlinePoint place(OutlinePoint candidate, const ToolPointer& pointer, ZoomFactor zoom, const ShapePair& shapes,
                       int skipped = -1);
    // Where a point would land when it is not where the pointer is: the mark the view shows.
    std::optional<OutlinePoint> mark(OutlinePoint candidate, const ToolPointer& pointer, ZoomFactor zoom,
                                     const ShapePair& shapes, int skipped = -1);

private:
    const AreaSnapIndex& areas(const ShapePair& shapes);

    Rules rules_;
    // Built again when the shapes have changed since.
    AreaSnapIndex index_;
    std::optional<std::uint64_t> indexRevision_;
};

// The tools' own use of the context's placing: the candidate as the pointer gives it.
OutlinePoint placedPoint(ToolContext& context, OutlinePoint candidate, const ToolPointer& pointer, int skipped = -1);
// Shows where a click would place its point, or no mark.
void showPlaceMark(ToolContext& context, const ToolPointer& pointer, int skipped = -1);
