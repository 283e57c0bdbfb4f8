/*
 * Keeps a bitmap that is refilled from a clean picture, whole or by region, with outlines either
 * painted on it or laid on from a byte mask while the pixels are copied. The functions that
 * replace the whole bitmap also reset the pen, while those that work on a region are cut to the
 * bitmap's bounds and keep it. All of them, and painting too, raise the revision.
 */
#include "editor/canvas.h"

#include <QPainter>
#include <QRegion>

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// Copies a row of pixels, those the mask covers in the pen's colour. Outlines are thin: eight
// pixels at a time are copied and then the few the mask covers, found by their bytes, set.
void copyRowOverlaid(QRgb* to, const QRgb* from, const uchar* covered, int count, QRgb pen)
{
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, covered + x, sizeof eight);
        std::memcpy(to + x, from + x, 8 * sizeof(QRgb));
        // On a little-endian machine the lowest byte is the leftmost pixel. With only covered[x +
        // 2] set to 255, eight is 0xff0000, whose 16 trailing zeros give byte 2; a value of 0x80
        // there gives 23, and still byte 2. Clearing the whole byte then makes each covered pixel
        // come up once.
        while (eight != 0) {
            const int byte = std::countr_zero(eight) / 8;
            to[x + byte] = pen;
            eight &= ~(std::uint64_t{0xff} << (8 * byte));
        }
    }
    for (; x < count; ++x)
        to[x] = covered[x] ? pen : from[x];
}

} // namespace

bool Canvas::reusableFor(const QImage& source) const
{
    // Shared pixels do not count as reusable, since writing to them would make Qt copy the old
    // picture first, only to have it overwritten. Equal row lengths let becomeCopyOf move
    // everything in one block, row padding included.
    return image_.size() == source.size() && image_.format() == source.format()
        && image_.bytesPerLine() == source.bytesPerLine() && image_.isDetached() && !source.isNull();
}

void Canvas::becomeOverlaidCopyOf(const QImage& source, const QImage& mask, QColor colour)
{
    if (!reusableFor(source))
        image_ = QImage(source.size(), source.format());
    // The pen turns black although the outlines take the colour passed in, so a later masked
    // restoreFrom matches them only after setPenColour with that colour.
    resetPen();
    changed();
    if (image_.isNull()) {
        // No memory for a bitmap of its own: the clean picture is shown.
        image_ = source;
        return;
    }
    for (int y = 0; y < source.height(); ++y)
        copyRowOverlaid(reinterpret_cast<QRgb*>(image_.scanLine(y)),
                        reinterpret_cast<const QRgb*>(source.constScanLine(y)), mask.constScanLine(y),
                        source.width(), colour.rgb());
}

void Canvas::becomeCopyOf(const QImage& source)
{
    if (reusableFor(source))
        std::memcpy(image_.bits(), source.constBits(), static_cast<std::size_t>(source.sizeInBytes()));
    else
        image_ = source;
    resetPen();
    changed();
}

void Canvas::becomeEmpty()
{
    image_ = QImage();
    resetPen();
    changed();
}

void Canvas::restoreFrom(const QImage& source, const QRegion& region)
{
    const int pixelBytes = image_.depth() / 8;
    for (const QRect& part : region.intersected(image_.rect())) {
        const auto rowBytes = static_cast<std::size_t>(part.width() * pixelBytes);
        // If the bitmap still shares source's pixels, scanLine gives it its own before the first
        // write, so source stays unchanged.
        for (int y = part.top(); y <= part.bottom(); ++y)
            std::memcpy(image_.scanLine(y) + part.left() * pixelBytes, source.constScanLine(y) + part.left() * pixelBytes,
                        rowBytes);
    }
    changed();
}

void Canvas::clear(const QRegion& region)
{
    const int pixelBytes = image_.depth() / 8;
    for (const QRect& part : region.intersected(image_.rect()))
        for (int y = part.top(); y <= part.bottom(); ++y)
            std::memset(image_.scanLine(y) + part.left() * pixelBytes, 0,
                        static_cast<std::size_t>(part.width() * pixelBytes));
    changed();
}

void Canvas::restoreFrom(const QImage& source, const QRegion& region, const QImage& mask)
{
    for (const QRect& part : region.intersected(image_.rect()))
        for (int y = part.top(); y <= part.bottom(); ++y)
            copyRowOverlaid(reinterpret_cast<QRgb*>(image_.scanLine(y)) + part.left(),
                            reinterpret_cast<const QRgb*>(source.constScanLine(y)) + part.left(),
                            mask.constScanLine(y) + part.left(), part.width(), penColour_.rgb());
    changed();
}

void Canvas::paint(const std::function<void(QPainter*)>& drawing)
{
    // An explicit clip to the whole bitmap lets Qt write line pixels straight into the
    // memory instead of blending them one span at a time: several times faster.
    paint(QRegion(image_.rect()), drawing);
}

void Canvas::paint(const QRegion& clip, const std::function<void(QPainter*)>& drawing)
{
    changed();
    if (image_.isNull()) {
        drawing(nullptr);
        return;
    }
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(penColour_, 1, penStyle_);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRegion kept = clip.intersected(image_.rect());
    // A single rectangle is its own bounding box; with several, the box would also let drawing
    // into the gaps between them.
    if (kept.rectCount() == 1)
        painter.setClipRect(kept.boundingRect());
    else
        painter.setClipRegion(kept);
    drawing(&painter);
}

void Canvas::resetPen()
{
    penColour_ = Qt::black;
    penStyle_ = Qt::SolidLine;
}

void Canvas::changed()
{
    ++revision_;
}
