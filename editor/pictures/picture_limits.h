#pragma once

#include <QtGlobal>

// The editor keeps several 32-bit bitmaps of a picture's size, so a header that claims an
// absurd size must fail before anything of that size is allocated. 2^28 pixels is 1 GiB as
// one such bitmap, far beyond any picture an image map is drawn on.
inline constexpr qint64 largestPictureArea = qint64(1) << 28;

// Fails unless both sides are positive and their area is within largestPictureArea.
void requireSaneSize(qint64 width, qint64 height);
