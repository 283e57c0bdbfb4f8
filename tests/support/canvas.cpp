#include "tests/support/canvas.h"

#include <QPainter>
#include <QRegion>

#include <cstring>

void Canvas::becomeCopyOf(const QImage& source)
{
    image_ = source;
    penColour_ = Qt::black;
    penStyle_ = Qt::SolidLine;
}

void Canvas::clear(const QRegion& region)
{
    const int pixelBytes = image_.depth() / 8;
    for (const QRect& part : region.intersected(image_.rect()))
        for (int y = part.top(); y <= part.bottom(); ++y)
            std::memset(image_.scanLine(y) + part.left() * pixelBytes, 0,
                        static_cast<std::size_t>(part.width() * pixelBytes));
}

void Canvas::paint(const std::function<void(QPainter*)>& drawing)
{
    // An explicit clip to the whole bitmap lets Qt write line pixels straight into the
    // memory instead of blending them one span at a time: several times faster.
    paint(QRegion(image_.rect()), drawing);
}

void Canvas::paint(const QRegion& clip, const std::function<void(QPainter*)>& drawing)
{
    if (image_.isNull()) {
        drawing(nullptr);
        return;
    }
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(penColour_, 1, penStyle_);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRegion kept = clip.intersected(image_.rect());
    if (kept.rectCount() == 1)
        painter.setClipRect(kept.boundingRect());
    else
        painter.setClipRegion(kept);
    drawing(&painter);
}
