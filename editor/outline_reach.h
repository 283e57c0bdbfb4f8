#pragma once

#include "editor/outline.h"

#include <QRect>
#include <QRegion>

// Where drawing an outline with the one-pixel pen may change pixels of a picture: a rectangle
// around each edge of a path, the bounding square of a circle, each grown by a margin for the
// pen and its line caps and kept within the picture.
QRegion outlineReach(const Outline& outline, const QRect& picture);

// One rectangle around all of an outline's reach.
QRect outlineBounds(const Outline& outline, const QRect& picture);
