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
    if (letsBackgroundThrough())
        painter.fillRect(image_.rect(), background);
    painter.drawImage(0, 0, image_);
}
