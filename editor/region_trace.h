#pragma once

#include "editor/outline.h"

#include <QImage>
#include <QPoint>

#include <functional>
#include <vector>

struct TraceSettings {
    // How far each channel (alpha too, when the picture has alpha) may differ from the seed
    // pixel's for a pixel to join the region, 0 to 255.
    int colourTolerance = 32;
    // How far, in picture pixels, the polygon may stray from the region's outline.
    double simplifyTolerance = 1.0;
    // The most points the polygon may have; the tolerance is raised as far as it takes to keep
    // to it. Never below three.
    int pointCap = 500;
};

struct TracedPolygon {
    // Pixel-corner coordinates, clockwise as the picture shows them, from the top left corner
    // of the region's top row. Empty when there is no region or the trace was cancelled.
    std::vector<OutlinePoint> points;
    bool cancelled = false;
};

// The polygon around the pixels of about the seed's colour that are joined to it side by side
// (not corner to corner): the region's outer outline only, holes in it not cut out, simplified
// within the tolerance. keepGoing, when given, is asked every few thousand pixels whether to go on.
TracedPolygon traceRegion(const QImage& picture, QPoint seed, const TraceSettings& settings = {},
                          const std::function<bool()>& keepGoing = {});
