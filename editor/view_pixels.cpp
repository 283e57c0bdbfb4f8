/*
 * Composes the pixels of a view part row by row: picture pixels first, then the outlines of a mask
 * over them. Areas and masks are both in screen coordinates, so each routine works on their
 * intersection and shifts it to the part's own origin. Further masks can be laid on a composed
 * part, and a key colour can be made transparent in it.
 */
#include "editor/view_pixels.h"

#include "editor/screen_mask.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Sets the pixels of a row that the mask covers to the pen's colour. Outlines are thin: eight
// bytes of the mask are looked at a time, and the few covered pixels found by their bytes.
void setCovered(QRgb* to, const uchar* covered, int count, QRgb pen)
{
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        std::uint64_t eight = 0;
        // Copied rather than read through a cast pointer, since the mask bytes need not be aligned
        // for a 64-bit read.
        std::memcpy(&eight, covered + x, sizeof eight);
        while (eight != 0) {
            // The lowest byte stands for the leftmost pixel, which relies on little-endian order.
            // With only the third byte set to 0xff, 16 zero bits come first and 16 / 8 gives pixel
            // 2; clearing that byte lets the loop go on to the next.
            const int byte = std::countr_zero(eight) / 8;
            to[x + byte] = pen;
            eight &= ~(std::uint64_t{0xff} << (8 * byte));
        }
    }
    // The rest that fills no word: of 19 pixels, the last 3.
    for (; x < count; ++x) {
        if (covered[x])
            to[x] = pen;
    }
}

void copyRow(QRgb* to, const QRgb* from, int count)
{
    std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(QRgb));
}

// Positions beyond the picture take its edge pixel: at 200% and a width of 100, screen 205 maps to
// 102 and is held to 99. The size must be at least 1.
int clampedPictureIndex(std::int64_t screen, ZoomFactor zoom, int size)
{
    return static_cast<int>(std::clamp<std::int64_t>(pictureUnder(screen, zoom), 0, size - 1));
}

} // namespace

void composePart(QImage& part, const QImage& picture, const QRect& area, ZoomFactor zoom, const ScreenMask& mask,
                 QRgb pen)
{
    // An empty rectangle has top 0 and bottom -1, so without a mask every row below counts as
    // outside it and is plainly copied.
    const QRect masked = mask.isValid() ? area.intersected(mask.rect()) : QRect();
    std::vector<int> columns;
    std::vector<QRgb> sampled;
    // The column mapping is the same for every row, so it is worked out once.
    if (!zoom.isActualSize()) {
        columns.resize(static_cast<std::size_t>(area.width()));
        for (int x = 0; x < area.width(); ++x)
            columns[static_cast<std::size_t>(x)] = clampedPictureIndex(area.left() + x, zoom, picture.width());
        sampled.resize(static_cast<std::size_t>(area.width()));
    }
    // No clamped row is -1, so the first row is always sampled.
    int sampledRow = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* to = reinterpret_cast<QRgb*>(part.scanLine(y - area.top()));
        const QRgb* from = nullptr;
        if (zoom.isActualSize()) {
            // Read straight from the picture without clamping, so at actual size the area must lie
            // within it.
            from = reinterpret_cast<const QRgb*>(picture.constScanLine(y)) + area.left();
        } else {
            // Screen rows that show the same picture row take the same pixels.
            const int row = clampedPictureIndex(y, zoom, picture.height());
            if (row != sampledRow) {
                const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
                for (std::size_t x = 0; x < sampled.size(); ++x)
                    sampled[x] = pixels[columns[x]];
                sampledRow = row;
            }
            from = sampled.data();
        }
        if (y < masked.top() || y > masked.bottom()) {
            copyRow(to, from, area.width());
            continue;
        }
        // The three copies meet without overlap: for an area of 0 to 99 and a mask over 20 to 59
        // they take 20, 40 and 40 pixels.
        const int before = masked.left() - area.left();
        copyRow(to, from, before);
        copyRow(to + before, from + before, masked.width());
        setCovered(to + before, mask.row(y) + (masked.left() - mask.rect().left()), masked.width(), pen);
        copyRow(to + before + masked.width(), from + before + masked.width(), area.right() - masked.right());
    }
}

void layOn(QImage& part, const QRect& area, const ScreenMask& mask, QRgb pen)
{
    const QRect masked = mask.isValid() ? area.intersected(mask.rect()) : QRect();
    for (int y = masked.top(); y <= masked.bottom(); ++y)
        setCovered(reinterpret_cast<QRgb*>(part.scanLine(y - area.top())) + (masked.left() - area.left()),
                   mask.row(y) + (masked.left() - mask.rect().left()), masked.width(), pen);
}

void keyOut(QImage& part, QRgb key)
{
    // Alpha is forced to opaque on both sides, so only the colour is compared.
    key |= 0xFF000000u;
    for (int y = 0; y < part.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(part.scanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            if ((row[x] | 0xFF000000u) == key)
                row[x] = 0;
        }
    }
}
