/*
 * Keeps a one-byte-per-pixel image of a view rectangle and redraws all or parts of it through a
 * callback. The callback works in view pixels and gets the rectangle's top left as origin, while
 * clearing and clipping here use mask pixels. A rebuild has to succeed first: without an image,
 * refresh and redrawOver do nothing.
 */
#include "editor/screen_mask.h"

#include <QPainter>

#include <cstring>

namespace {

QPainter& preparedPainter(QPainter& painter, Qt::PenStyle style)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1, style));
    painter.setBrush(Qt::NoBrush);
    return painter;
}

} // namespace

bool ScreenMask::rebuild(const QRect& rect, Qt::PenStyle style, const Drawing& drawing)
{
    // The memory is kept from one drawing to the next when the size allows.
    if (image_.size() != rect.size() || !image_.isDetached())
        image_ = QImage(rect.size(), QImage::Format_Alpha8);
    rect_ = rect;
    if (image_.isNull())
        return false;
    // New image memory is uninitialised and reused memory still holds the last drawing.
    image_.fill(0);
    QPainter painter(&image_);
    // An explicit clip lets Qt write line pixels straight into the memory instead of blending
    // them one span at a time: several times faster.
    painter.setClipRect(image_.rect());
    drawing(preparedPainter(painter, style), QRegion(rect), rect.topLeft());
    return true;
}

void ScreenMask::refresh(const QRegion& part, Qt::PenStyle style, const Drawing& drawing)
{
    const QRegion inside = part.intersected(rect_);
    if (image_.isNull() || inside.isEmpty())
        return;
    // From view to mask pixels: with the rectangle at (100, 50), view pixel (130, 60) becomes (30,
    // 10).
    const QRegion onMask = inside.translated(-rect_.topLeft());
    clear(onMask);
    QPainter painter(&image_);
    // The clip matches what was cleared, so that pixels outside the part are not drawn a second
    // time.
    if (onMask.rectCount() == 1)
        painter.setClipRect(onMask.boundingRect());
    else
        painter.setClipRegion(onMask);
    drawing(preparedPainter(painter, style), inside, rect_.topLeft());
}

void ScreenMask::redrawOver(const QRegion& drawnBefore, Qt::PenStyle style, const Drawing& drawing)
{
    if (image_.isNull())
        return;
    clear(drawnBefore.intersected(rect_).translated(-rect_.topLeft()));
    QPainter painter(&image_);
    painter.setClipRect(image_.rect());
    drawing(preparedPainter(painter, style), QRegion(rect_), rect_.topLeft());
}

void ScreenMask::clear(const QRegion& onMask)
{
    // Alpha8 has one byte per pixel, so a box's width is its byte count. The boxes must lie inside
    // the image, which callers ensure by intersecting with rect_.
    for (const QRect& box : onMask)
        for (int y = box.top(); y <= box.bottom(); ++y)
            std::memset(image_.scanLine(y) + box.left(), 0, static_cast<std::size_t>(box.width()));
}

void ScreenMask::release()
{
    image_ = QImage();
    rect_ = QRect();
}
