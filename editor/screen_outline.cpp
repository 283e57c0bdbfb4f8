/*
 * Takes outlines from picture to screen coordinates, either as a new integer outline or by
 * painting directly relative to an origin. Painting stays with integer points and paintOutline at
 * actual size as long as the shifted coordinates fit, and otherwise goes over to floating point,
 * which has no 32-bit limit.
 */
#include "editor/screen_outline.h"

#include "editor/outline_painter.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cstdint>

namespace {

// Well inside the 32-bit range, so that the reach of a grown box still fits.
constexpr std::int64_t screenRange = std::int64_t{1} << 30;

// Gives nothing when either coordinate lies beyond screenRange; the check is made on the 64-bit
// values because the casts after it would lose the high bits.
std::optional<OutlinePoint> pointOnScreen(OutlinePoint point, ZoomFactor zoom)
{
    const std::int64_t x = screenMiddle(point.x, zoom);
    const std::int64_t y = screenMiddle(point.y, zoom);
    if (x < -screenRange || x > screenRange || y < -screenRange || y > screenRange)
        return std::nullopt;
    return OutlinePoint{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

// The origin is subtracted while the values are still integers, so the conversion to floating
// point sees the final offset.
QPointF pointOnScreenF(OutlinePoint point, ZoomFactor zoom, OutlinePoint origin)
{
    return QPointF(static_cast<qreal>(screenMiddle(point.x, zoom) - origin.x),
                   static_cast<qreal>(screenMiddle(point.y, zoom) - origin.y));
}

// Moved in 64 bits: a shape may lie anywhere in the 32-bit range.
bool movable(const Outline& outline, OutlinePoint origin)
{
    // For example, x = -2147483648 with an origin of 1 gives -2147483649, which does not fit, so
    // the outline cannot be shifted in integers.
    const auto fits = [&](OutlinePoint point) {
        const std::int64_t x = std::int64_t{point.x} - origin.x;
        const std::int64_t y = std::int64_t{point.y} - origin.y;
        return x >= INT32_MIN && x <= INT32_MAX && y >= INT32_MIN && y <= INT32_MAX;
    };
    if (outline.kind == ShapeKind::Circ)
        return fits(outline.ellipseTopLeft) && fits(outline.ellipseBottomRight);
    return std::all_of(outline.path.begin(), outline.path.end(), fits);
}

// The subtraction is done in 32 bits, so the difference must fit; movable tests this beforehand in
// 64 bits.
OutlinePoint moved(OutlinePoint point, OutlinePoint origin)
{
    return {point.x - origin.x, point.y - origin.y};
}

} // namespace

// One point out of range gives up the whole outline, so a caller never gets part of a shape. At
// actual size the outline is returned as it is.
std::optional<Outline> outlineOnScreen(const Outline& outline, ZoomFactor zoom)
{
    if (zoom.isActualSize())
        return outline;
    Outline shown;
    shown.kind = outline.kind;
    shown.path.reserve(outline.path.size());
    for (const OutlinePoint& point : outline.path) {
        const std::optional<OutlinePoint> at = pointOnScreen(point, zoom);
        if (!at)
            return std::nullopt;
        shown.path.push_back(*at);
    }
    // Both corners are converted whatever the kind, so they must be in range for path shapes too.
    const std::optional<OutlinePoint> topLeft = pointOnScreen(outline.ellipseTopLeft, zoom);
    const std::optional<OutlinePoint> bottomRight = pointOnScreen(outline.ellipseBottomRight, zoom);
    if (!topLeft || !bottomRight)
        return std::nullopt;
    shown.ellipseTopLeft = *topLeft;
    shown.ellipseBottomRight = *bottomRight;
    return shown;
}

void paintOutlineOnScreen(QPainter& painter, const Outline& outline, ZoomFactor zoom, OutlinePoint origin)
{
    if (zoom.isActualSize() && origin.x == 0 && origin.y == 0) {
        paintOutline(painter, outline);
        return;
    }
    // At actual size an outline that cannot be shifted falls through to the floating-point drawing
    // below.
    if (zoom.isActualSize() && movable(outline, origin)) {
        Outline shifted = outline;
        shifted.ellipseTopLeft = moved(outline.ellipseTopLeft, origin);
        shifted.ellipseBottomRight = moved(outline.ellipseBottomRight, origin);
        for (OutlinePoint& point : shifted.path)
            point = moved(point, origin);
        paintOutline(painter, shifted);
        return;
    }
    if (outline.kind == ShapeKind::Circ) {
        painter.drawEllipse(QRectF(pointOnScreenF(outline.ellipseTopLeft, zoom, origin),
                                   pointOnScreenF(outline.ellipseBottomRight, zoom, origin)));
        return;
    }
    // A line needs two points, so a path with none or one draws nothing here.
    if (outline.path.size() < 2)
        return;
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(outline.path.size()));
    for (const OutlinePoint& point : outline.path)
        polygon << pointOnScreenF(point, zoom, origin);
    // A polyline does not join its last point to its first: a closed shape shows closed only if
    // its path repeats the starting point.
    painter.drawPolyline(polygon);
}
