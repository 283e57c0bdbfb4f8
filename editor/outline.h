#pragma once

#include "editor/area_line.h"

#include <cstdint>
#include <string>
#include <vector>

struct OutlinePoint {
    std::int32_t x;
    std::int32_t y;
};

// What the redraw draws for one shape, with its offset already subtracted.
struct Outline {
    ShapeKind kind = ShapeKind::Other;
    std::vector<OutlinePoint> path; // polygon and rectangle: the edges as one closed path
    OutlinePoint ellipseTopLeft{};  // circle: the bounding square
    OutlinePoint ellipseBottomRight{};
};

// Converts the items in drawing order (polygon x1, y1, x2, y2, ...; rectangle x1, y1, y2, x2;
// circle cx, cy, r) so that the first failure is the one the user sees.
Outline planOutline(ShapeKind kind, const CoordinateReading& reading, std::int32_t ox, std::int32_t oy);

// The rewrite that every shape but a circle goes through: each x and y pair minus the offset,
// in plain decimal. Fails like the drawing on a bad item. Returns the area line rebuilt from it.
std::string rewriteLine(ShapeKind kind, const CoordinateReading& reading, std::int32_t ox, std::int32_t oy);
// The same conversions and failures, without the line: a move step checks every pointer move.
void checkRewrite(ShapeKind kind, const CoordinateReading& reading, std::int32_t ox, std::int32_t oy);

// The rewrite's reading of a shape that does not move: every x and y pair is converted, so a
// bad item fails the same way, but no line is built. Runs on every redraw for every shape.
void checkRewriteItems(const CoordinateReading& reading);

// The circle being dragged out: its radius is the larger of the two axis distances from the
// centre to the last pointer position.
std::int32_t rubberBandRadius(std::int32_t circleX, std::int32_t circleY, std::int32_t dragX, std::int32_t dragY);
Outline rubberBand(std::int32_t circleX, std::int32_t circleY, std::int32_t dragX, std::int32_t dragY);
