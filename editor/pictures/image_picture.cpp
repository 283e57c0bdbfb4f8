#include "editor/pictures/image_picture.h"

#include <QPainter>

void ImagePicture::drawInto(QImage& target, QColor background) const
{
    QPainter painter(&target);
    if (letsBackgroundThrough())
        painter.fillRect(image_.rect(), background);
    painter.drawImage(0, 0, image_);
}
