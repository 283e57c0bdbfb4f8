#include "editor/outline_reach.h"

#include <algorithm>
#include <cstdint>

namespace {

// Wide enough for the pen, its square caps and the rounding of an ellipse's edge.
constexpr std::int64_t margin = 2;

// The box between two points, grown by the margin, within the picture. Computed in 64 bits:
// the points may lie anywhere in the 32-bit range.
QRect grownBox(OutlinePoint a, OutlinePoint b, const QRect& picture)
{
    const std::int64_t left = std::max<std::int64_t>(std::min<std::int64_t>(a.x, b.x) - margin, picture.left());
    const std::int64_t right = std::min<std::int64_t>(std::max<std::int64_t>(a.x, b.x) + margin, picture.right());
    const std::int64_t top = std::max<std::int64_t>(std::min<std::int64_t>(a.y, b.y) - margin, picture.top());
    const std::int64_t bottom = std::min<std::int64_t>(std::max<std::int64_t>(a.y, b.y) + margin, picture.bottom());
    if (left > right || top > bottom)
        return {};
    return QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)));
}

} // namespace

QRegion outlineReach(const Outline& outline, const QRect& picture)
{
    if (outline.kind == ShapeKind::Circ)
        return grownBox(outline.ellipseTopLeft, outline.ellipseBottomRight, picture);
    QRegion reach;
    for (std::size_t k = 1; k < outline.path.size(); ++k)
        reach += grownBox(outline.path[k - 1], outline.path[k], picture);
    return reach;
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
