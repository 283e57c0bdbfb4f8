#pragma once

#include <QColor>
#include <QImage>

#include <cstdint>
#include <functional>

class QPainter;
class QRegion;

// A bitmap with its canvas state: the pen that outlines and previews are drawn with.
// A new bitmap has a solid black pen of width 1.
class Canvas {
public:
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

    QColor penColour() const { return penColour_; }
    void setPenColour(const QColor& colour) { penColour_ = colour; }
    Qt::PenStyle penStyle() const { return penStyle_; }
    void setPenStyle(Qt::PenStyle style) { penStyle_ = style; }

    // Makes this a new bitmap holding a copy of source, with a new pen. The pixels are copied
    // into the memory this bitmap already holds when the size allows, since a redraw runs on
    // every pointer move and a fresh allocation of a large picture costs far more than the copy.
    // Otherwise the bitmap shares source's pixels until it is first drawn on: a picture just
    // loaded is then copied once, or never when nothing is drawn on it.
    void becomeCopyOf(const QImage& source);
    // The same with outlines laid on in one pass over the pixels, always into memory of its
    // own: the pixels the mask covers take the colour. The mask, of source's size and a byte
    // per pixel (Format_Alpha8), holds outlines drawn with an opaque pen of that colour;
    // source has 32-bit pixels.
    void becomeOverlaidCopyOf(const QImage& source, const QImage& mask, QColor colour);
    // Makes this a new, empty bitmap with a new pen.
    void becomeEmpty();
    // Copies the region's pixels back from source, which has this bitmap's size and format.
    // The pen stays.
    void restoreFrom(const QImage& source, const QRegion& region);
    // The same with the outlines of such a mask laid on in the pen's colour.
    void restoreFrom(const QImage& source, const QRegion& region, const QImage& mask);
    // Sets every byte of the region's pixels to zero.
    void clear(const QRegion& region);
    // Back to a new bitmap's pen.
    void resetPen();
    // Changes whenever the pixels are replaced or drawn on, so that a redraw can tell whether
    // the bitmap still holds what it left there.
    std::uint64_t revision() const { return revision_; }

    // Runs the drawing with a painter set to the pen: width 1, no antialiasing, hollow brush.
    // An empty bitmap has nothing to draw on: the drawing then gets no painter.
    void paint(const std::function<void(QPainter*)>& drawing);
    // The same, with every pixel outside the region left as it is.
    void paint(const QRegion& clip, const std::function<void(QPainter*)>& drawing);

private:
    bool reusableFor(const QImage& source) const;
    void changed();

    QImage image_;
    QColor penColour_ = Qt::black;
    Qt::PenStyle penStyle_ = Qt::SolidLine;
    std::uint64_t revision_ = 0;
};
