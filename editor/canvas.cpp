#include "editor/canvas.h"

#include <QPainter>
#include <QRegion>

#include <cstring>

void Canvas::becomeCopyOf(const QImage& source)
{
    const bool reusable = image_.size() == source.size() && image_.format() == source.format()
        && image_.bytesPerLine() == source.bytesPerLine() && image_.isDetached() && !source.isNull();
    if (reusable)
        std::memcpy(image_.bits(), source.constBits(), static_cast<std::size_t>(source.sizeInBytes()));
    else
        image_ = source;
    resetPen();
    changed();
}

void Canvas::becomeEmpty()
{
    image_ = QImage();
    resetPen();
    changed();
}

void Canvas::restoreFrom(const QImage& source, const QRegion& region)
{
    const int pixelBytes = image_.depth() / 8;
    for (const QRect& part : region.intersected(image_.rect())) {
        const auto rowBytes = static_cast<std::size_t>(part.width() * pixelBytes);
        for (int y = part.top(); y <= part.bottom(); ++y)
            std::memcpy(image_.scanLine(y) + part.left() * pixelBytes, source.constScanLine(y) + part.left() * pixelBytes,
                        rowBytes);
    }
    changed();
}

void Canvas::paint(const std::function<void(QPainter*)>& drawing)
{
    // An explicit clip to the whole bitmap lets Qt write line pixels straight into the
    // memory instead of blending them one span at a time: several times faster.
    paint(QRegion(image_.rect()), drawing);
}

void Canvas::paint(const QRegion& clip, const std::function<void(QPainter*)>& drawing)
{
    changed();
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

void Canvas::resetPen()
{
    penColour_ = Qt::black;
    penStyle_ = Qt::SolidLine;
}

void Canvas::changed()
{
    ++revision_;
}
