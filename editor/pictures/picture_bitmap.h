#pragma once

#include "toolkit/app_error.h"

#include <QImage>
#include <QSize>

// A picture there is no memory for. Load Image shows it, where an unreadable file is passed
// over in silence: the user must learn why the picture did not change.
class PictureMemoryError : public AppError {
public:
    using AppError::AppError;
};

// A new bitmap of a picture's size; fails with PictureMemoryError, naming the size, when it
// cannot be allocated.
QImage newPictureBitmap(QSize size, QImage::Format format);
