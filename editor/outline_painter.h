#pragma once

#include "editor/outline.h"

class QPainter;

// Draws an outline with the painter's pen: the path's edges in order, or the hollow ellipse.
void paintOutline(QPainter& painter, const Outline& outline);
