#include "editor/outline_reach.h"

#include "editor/joined_boxes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Wide enough for the pen, its square caps and the rounding of an ellipse's edge.
constexpr std::int64_t margin = 2;

// Circles at least this wide are covered band by band, along their ring.
constexpr double smallestBanded = 32;
constexpr int bandCount = 32;

// The box between two corners, grown by the slack, within the picture. Computed in 64 bits:
// the points may lie anywhere in the 32-bit range.
QRect grownBox(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const QRect& picture,
               std::int64_t slack = margin)
{
    const std::int64_t left = std::max<std::int64_t>(std::min(x1, x2) - slack, picture.left());
    const std::int64_t right = std::min<std::int64_t>(std::max(x1, x2) + slack, picture.right());
    const std::int64_t top = std::max<std::int64_t>(std::min(y1, y2) - slack, picture.top());
    const std::int64_t bottom = std::min<std::int64_t>(std::max(y1, y2) + slack, picture.bottom());
    if (left > right || top > bottom)
        return {};
    return QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)));
}

QRect grownBox(OutlinePoint a, OutlinePoint b, const QRect& picture)
{
    return grownBox(a.x, a.y, b.x, b.y, picture);
}

// Half the width of the ellipse at a distance dy from its centre line.
double halfWidth(double rx, double ry, double dy)
{
    const double t = std::min(1.0, std::abs(dy) / ry);
    return rx * std::sqrt(1 - t * t);
}

// A circle touches pixels near its ring only: each band of rows is covered by the one or two
// spans where the ring passes through it. The slack grows with the size, since the drawing
// follows the ring through straight pieces of curves.
QRegion ellipseReach(OutlinePoint a, OutlinePoint b, const QRect& picture)
{
    const double rx = std::abs(double(b.x) - a.x) / 2;
    const double ry = std::abs(double(b.y) - a.y) / 2;
    if (std::min(rx, ry) < smallestBanded)
        return grownBox(a, b, picture);
    const double cx = (double(a.x) + b.x) / 2;
    const double cy = (double(a.y) + b.y) / 2;
    const double slack = margin + 0.002 * std::max(rx, ry);
    const double top = std::max<double>(std::floor(cy - ry - slack), picture.top());
    const double bottom = std::min<double>(std::ceil(cy + ry + slack), picture.bottom());
    const double bandHeight = std::max(1.0, std::ceil((bottom - top + 1) / bandCount));
    QRegion reach;
    for (double y0 = top; y0 <= bottom; y0 += bandHeight) {
        const double y1 = std::min(y0 + bandHeight - 1, bottom);
        const double nearest = (y0 - slack <= cy && cy <= y1 + slack)
            ? 0
            : std::min(std::abs(y0 - slack - cy), std::abs(y1 + slack - cy));
        const double farthest = std::max(std::abs(y0 - slack - cy), std::abs(y1 + slack - cy));
        const double outer = halfWidth(rx, ry, nearest) + slack;
        const double inner = halfWidth(rx, ry, farthest) - slack;
        const auto span = [&](double from, double to) {
            reach += grownBox(std::int64_t(std::floor(from)), std::int64_t(y0), std::int64_t(std::ceil(to)),
                              std::int64_t(y1), picture, 0);
        };
        if (inner <= 0) {
            span(cx - outer, cx + outer);
        } else {
            span(cx - outer, cx - inner);
            span(cx + inner, cx + outer);
        }
    }
    return reach;
}

} // namespace

QRegion outlineReach(const Outline& outline, const QRect& picture)
{
    if (outline.kind == ShapeKind::Circ)
        return ellipseReach(outline.ellipseTopLeft, outline.ellipseBottomRight, picture);
    // Short edges in a row share one box while it stays small: a traced outline of thousands
    // of points then makes a region of dozens of boxes, not thousands.
    JoinedBoxes reach;
    for (std::size_t k = 1; k < outline.path.size(); ++k)
        reach.add(grownBox(outline.path[k - 1], outline.path[k], picture));
    return reach.region();
}

QRect outlineBounds(const Outline& outline, const QRect& picture)
{
    if (outline.kind == ShapeKind::Circ)
        return grownBox(outline.ellipseTopLeft, outline.ellipseBottomRight, picture);
    if (outline.path.size() < 2)
        return {};
    OutlinePoint low = outline.path.front();
    OutlinePoint high = low;
    for (const OutlinePoint& point : outline.path) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    return grownBox(low, high, picture);
}
