/*
 * Allocates a bitmap and turns QImage's silent failure, a null image, into an exception; the
 * pixels start uninitialised.
 */
#include "editor/pictures/picture_bitmap.h"

#include <string>

QImage newPictureBitmap(QSize size, QImage::Format format)
{
    QImage bitmap(size, format);
    if (bitmap.isNull())
        throw PictureMemoryError("Not enough memory for a picture of " + std::to_string(size.width())
                                 + " x " + std::to_string(size.height()) + " pixels");
    return bitmap;
}
