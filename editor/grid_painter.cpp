/*
 * Paints the grid over the exposed part of the view. The exposed edges are turned into picture
 * coordinates, the grid lines between them are stepped through there, and each is turned back into
 * a screen position. Those positions then serve either as full lines or, crossed with each other,
 * as dots.
 */
#include "editor/grid_painter.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <vector>

namespace {

// The screen positions of the lines across one axis of the rectangle.
std::vector<int> linesAcross(int firstScreen, int lastScreen, std::int32_t spacing, std::int32_t origin, ZoomFactor zoom)
{
    // Clamped before the cast, since a screen position may map beyond the 32-bit range that the
    // grid functions take.
    const auto pictureOf = [&](int screen) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(pictureUnder(screen, zoom), INT32_MIN, INT32_MAX));
    };
    std::vector<int> lines;
    const std::int64_t last = pictureOf(lastScreen);
    // The spacing must be at least 1, which paintGrid sees to, or this loop would not end. The
    // 64-bit line can step past the largest last value without overflowing.
    for (std::int64_t line = firstGridLineAtOrAfter(pictureOf(firstScreen), spacing, origin); line <= last;
         line += spacing)
        lines.push_back(static_cast<int>(screenMiddle(line, zoom)));
    return lines;
}

} // namespace

void paintGrid(QPainter& painter, const QRect& exposed, const GridSettings& grid, ZoomFactor zoom)
{
    const std::int32_t spacing = std::max<std::int32_t>(grid.spacing, 1);
    // The spacing on the screen is spacing * num / den; multiplying out avoids rounding. Spacing
    // 10 at a zoom of 1/3 compares 10 with 12, so nothing is drawn.
    if (std::int64_t{spacing} * zoom.num < std::int64_t{closestGridLines} * zoom.den)
        return;
    const std::vector<int> xs = linesAcross(exposed.left(), exposed.right(), spacing, grid.origin.x, zoom);
    const std::vector<int> ys = linesAcross(exposed.top(), exposed.bottom(), spacing, grid.origin.y, zoom);
    // Grey half seen through shows on light and dark pictures alike.
    const QColor colour(128, 128, 128, 170);
    painter.save();
    // A picture pixel only partly exposed may have its middle outside the rectangle.
    painter.setClipRect(exposed);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (grid.dots) {
        for (const int y : ys)
            for (const int x : xs)
                painter.fillRect(x, y, 1, 1, colour);
    } else {
        for (const int x : xs)
            painter.fillRect(x, exposed.top(), 1, exposed.height(), colour);
        for (const int y : ys)
            painter.fillRect(exposed.left(), y, exposed.width(), 1, colour);
    }
    painter.restore();
}
