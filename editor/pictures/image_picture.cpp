/*
 * Paints an already decoded image over its backdrop, or hands it out when its format needs no
 * conversion.
 */
#include "editor/pictures/image_picture.h"

#include <QPainter>

std::optional<QImage> ImagePicture::decodedPixels() const
{
    if (image_.format() != QImage::Format_RGB32)
        return std::nullopt;
    return image_;
}

void ImagePicture::drawInto(QImage& target, QColor background) const
{
    QPainter painter(&target);
    // Blending would otherwise mix in the target's old pixels.
    if (image_.hasAlphaChannel())
        painter.fillRect(image_.rect(), backdrop_ == Backdrop::Background ? background : QColor(Qt::white));
    painter.drawImage(0, 0, image_);
}
