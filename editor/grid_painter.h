#pragma once

#include "editor/grid.h"
#include "editor/zoom.h"

class QPainter;
class QRect;

// Lines closer than this on the screen would only grey the picture over: they are not drawn.
inline constexpr int closestGridLines = 4;

// The grid's lines, or its dots where lines cross, over the view's pixels in the rectangle:
// one screen pixel wide at every zoom, through the middle of their picture pixels, where the
// outlines of a shape on them run.
void paintGrid(QPainter& painter, const QRect& exposed, const GridSettings& grid, ZoomFactor zoom);
