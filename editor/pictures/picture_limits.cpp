/*
 * Rejects empty and oversized pictures by area.
 */
#include "editor/pictures/picture_limits.h"

#include "toolkit/app_error.h"

void requireSaneSize(qint64 width, qint64 height, qint64 largestArea)
{
    if (width <= 0 || height <= 0)
        throw AppError("The picture is empty");
    // Dividing cannot overflow as width * height could, and height is above zero here.
    if (width > largestArea / height)
        throw AppError("The picture is too large");
}

