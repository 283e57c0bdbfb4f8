#pragma once

#include "editor/outline.h"
#include "editor/zoom.h"

#include <optional>

class QPainter;

// An outline as the view shows it: each picture pixel's middle on the screen at the zoom, so
// that outlines stay one screen pixel wide and sharp over the scaled picture. Nothing when a
// point would lie beyond the screen coordinates' range.
std::optional<Outline> outlineOnScreen(const Outline& outline, ZoomFactor zoom);

// Draws the outline with the painter's pen where the view shows it, however far off it lies, on
// a part of the screen whose top left corner is the origin. The points are moved, not the
// painter: a painter's translation shifts a one-pixel line's pixels.
void paintOutlineOnScreen(QPainter& painter, const Outline& outline, ZoomFactor zoom, OutlinePoint origin = {0, 0});
