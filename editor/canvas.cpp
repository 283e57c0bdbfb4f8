#include "editor/canvas.h"

#include <QPainter>

#include <cstring>

void Canvas::becomeCopyOf(const QImage& source)
{
    const bool reusable = image_.size() == source.size() && image_.format() == source.format()
        && image_.bytesPerLine() == source.bytesPerLine() && image_.isDetached() && !source.isNull();
    if (reusable)
        std::memcpy(image_.bits(), source.constBits(), static_cast<std::size_t>(source.sizeInBytes()));
    else
        image_ = source.copy();
    resetPen();
}

void Canvas::becomeEmpty()
{
    image_ = QImage();
    resetPen();
}

void Canvas::paint(const std::function<void(QPainter*)>& drawing)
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
    // An explicit clip to the whole bitmap lets Qt write line pixels straight into the
    // memory instead of blending them one span at a time: several times faster.
    painter.setClipRect(image_.rect());
    drawing(&painter);
}

void Canvas::resetPen()
{
    penColour_ = Qt::black;
    penStyle_ = Qt::SolidLine;
}
