#pragma once

#include "editor/outline.h"
#include "editor/shape_geometry.h"

// The shapes Shift holds to while drawing or reshaping. Where a result would leave the 32-bit
// coordinate range it comes nearer along the same line instead, so that it keeps its shape.

// The far corner of the square from anchor towards the pointer: its side is the larger of the
// pointer's distances from anchor across and down, on the pointer's side of anchor each way
// (right or down where the pointer is level with anchor).
OutlinePoint squareCorner(OutlinePoint anchor, OutlinePoint pointer);

// The pointer turned about from onto the nearest direction at a multiple of stepDegrees from
// the x axis (exactly between two, the larger angle), at the same distance from it, rounded to
// whole pixels with halves away from from. Directions mirrored about either axis or a diagonal
// give mirrored points, so that 0°, 45° and 90° come out exactly level, diagonal and upright.
// A step of 0 or less leaves the pointer where it is.
OutlinePoint alongAngleStep(OutlinePoint from, OutlinePoint pointer, int stepDegrees = 15);

// A rectangle's corner dragged with the rectangle's width to height kept and the opposite
// corner held: the pointer's distance from the opposite corner across and down, each over the
// side it stands for, gives two scales, and the larger one scales both sides, the other side
// rounded to whole pixels with halves going larger. The corner goes to the pointer's side of
// the held corner each way; level with it, to the side it was on. rect is the rectangle as the
// drag began. A rectangle of no width or height, any other handle and any other shape are
// dragged as dragHandle drags them.
ShapeGeometry dragHandleKeepingProportions(const ShapeGeometry& rect, const Handle& handle, OutlinePoint to);
