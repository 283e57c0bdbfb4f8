#pragma once

#include "toolkit/isolated_child.h"

#include <QtGlobal>

#include <cstddef>

// The editor keeps several 32-bit bitmaps of a picture's size, so a header that claims an
// absurd size must fail before anything of that size is allocated. 2^28 pixels is 1 GiB as
// one such bitmap, far beyond any picture an image map is drawn on.
inline constexpr qint64 largestPictureArea = qint64(1) << 28;

// A metafile is played onto a page of the size it declares, every pixel of it drawn, so a few
// bytes could ask for seconds of drawing. 2^23 pixels, 2896 x 2896 or 30 inches square on the
// screen, is more than any drawing an image map is made on and is drawn in a fraction of that.
inline constexpr qint64 largestMetafileArea = qint64(1) << 23;

// A metafile is read and drawn within two seconds, whatever its length: a longer file may only
// mean more records that each fill the whole page. A gigabyte is room for the page and the
// libraries' own memory.
inline constexpr IsolationLimits metafileDecodeLimits{std::chrono::milliseconds(2000), std::size_t(1) << 30};

// Fails unless both sides are positive and their area is within largestArea.
void requireSaneSize(qint64 width, qint64 height, qint64 largestArea = largestPictureArea);
