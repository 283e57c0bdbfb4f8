/*
 * Draws a circle from its bounding square and other outlines as a line through their points, in
 * the painter's current state.
 */
#include "editor/outline_painter.h"

#include <QPainter>
#include <QPolygon>

void paintOutline(QPainter& painter, const Outline& outline)
{
    if (outline.kind == ShapeKind::Circ) {
        const qreal left = outline.ellipseTopLeft.x;
        const qreal top = outline.ellipseTopLeft.y;
        // Subtracting as floating point keeps corners far apart from overflowing.
        painter.drawEllipse(QRectF(left, top, outline.ellipseBottomRight.x - left, outline.ellipseBottomRight.y - top));
        return;
    }
    // Fewer than two points have no edge, as with a shape of kind Other.
    if (outline.path.size() < 2)
        return;
    QPolygon polygon(static_cast<int>(outline.path.size()));
    for (std::size_t k = 0; k < outline.path.size(); ++k)
        polygon.setPoint(static_cast<int>(k), outline.path[k].x, outline.path[k].y);
    painter.drawPolyline(polygon);
}
