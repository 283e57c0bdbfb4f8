#include "editor/pictures/image_picture.h"

#include <QPainter>

void ImagePicture::drawInto(QImage& target) const
{
    QPainter painter(&target);
    painter.drawImage(0, 0, image_);
}
