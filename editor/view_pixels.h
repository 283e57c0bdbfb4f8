#pragma once

#include "editor/zoom.h"

#include <QImage>
#include <QRect>

class ScreenMask;

// Sets part (32-bit pixels, of the area's size) to what the view shows over the area, in
// screen pixels at the zoom: each screen pixel takes the picture pixel under it, and where the
// mask covers the area its outlines are laid on in the pen's colour.
void composePart(QImage& part, const QImage& picture, const QRect& area, ZoomFactor zoom, const ScreenMask& mask,
                 QRgb pen);

// Lays the outlines of a second mask on part, which shows the area, in the pen's colour.
void layOn(QImage& part, const QRect& area, const ScreenMask& mask, QRgb pen);

// Leaves every pixel of the key's colour undrawn: part becomes see-through there.
void keyOut(QImage& part, QRgb key);
