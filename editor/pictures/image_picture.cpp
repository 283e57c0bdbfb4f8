#include "editor/pictures/image_picture.h"

#include <QPainter>

void ImagePicture::drawInto(QImage& target) const
{
    QPainter painter(&target);
    if (image_.hasAlphaChannel())
        painter.fillRect(image_.rect(), Qt::white);
    painter.drawImage(0, 0, image_);
}
