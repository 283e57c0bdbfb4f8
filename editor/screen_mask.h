#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include <functional>

class QPainter;

// The outlines as the view shows them, a byte per screen pixel over a rectangle of the view:
// all of them drawn on one device of that rectangle, so that a line's pixels never depend on
// which part of the view is painted (a painter rounds a line cut at its device's edge anew).
// Parts change by clearing them and drawing what crosses them again, clipped, which gives the
// pixels of a whole drawing.
class ScreenMask {
public:
    // The drawing of every outline that crosses the clip, on a painter whose device's top left
    // is the origin given, in view pixels.
    using Drawing = std::function<void(QPainter& painter, const QRegion& clip, QPoint origin)>;

    const QRect& rect() const { return rect_; }
    bool isValid() const { return !image_.isNull(); }
    // The mask's byte at a view pixel inside its rectangle.
    const uchar* row(int viewY) const { return image_.constScanLine(viewY - rect_.top()); }

    // Everything anew over the rectangle; false when there is no memory for it.
    bool rebuild(const QRect& rect, Qt::PenStyle style, const Drawing& drawing);
    // The part anew.
    void refresh(const QRegion& part, Qt::PenStyle style, const Drawing& drawing);
    // For a mask of what moves, which holds nothing but what it drew last: clears where that
    // was and draws over the whole rectangle.
    void redrawOver(const QRegion& drawnBefore, Qt::PenStyle style, const Drawing& drawing);
    void release();

private:
    // Clears the part, given in mask pixels.
    void clear(const QRegion& onMask);

    QImage image_;
    QRect rect_;
};
