#pragma once

#include "editor/outline.h"

#include <cstdint>

// The grid that new points snap to and that the view may draw over the picture.
struct GridSettings {
    std::int32_t spacing = 10;  // picture pixels between lines; below 1 counts as 1
    OutlinePoint origin{0, 0};  // a point where two lines cross
    bool dots = false;          // drawn as dots where lines cross rather than as lines

    // Spelled out because OutlinePoint has no comparison of its own.
    friend bool operator==(const GridSettings& a, const GridSettings& b)
    {
        return a.spacing == b.spacing && a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.dots == b.dots;
    }
};

// The grid point nearest to p, each axis on its own. A point halfway between two lines goes to
// the line of the larger coordinate (right or down), wherever the origin lies, so that moving the
// origin and the point together moves the result with them. When the nearest line lies beyond
// the 32-bit range, the nearest one within it is taken.
OutlinePoint snapToGrid(OutlinePoint p, const GridSettings& grid);

// Along one axis: the first line at or after from, for drawing only the lines in view. In 64
// bits: near the top of the range the line may lie beyond it, and a loop adding the spacing
// must not overflow.
std::int64_t firstGridLineAtOrAfter(std::int32_t from, std::int32_t spacing, std::int32_t originCoordinate);
