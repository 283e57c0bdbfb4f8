#pragma once

#include <QColor>
#include <QImage>

#include <functional>

class QPainter;
class QRegion;

// A bitmap with its canvas state: the pen that outlines are drawn with. A new bitmap has a
// solid black pen of width 1.
class Canvas {
public:
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

    QColor penColour() const { return penColour_; }
    void setPenColour(const QColor& colour) { penColour_ = colour; }
    Qt::PenStyle penStyle() const { return penStyle_; }
    void setPenStyle(Qt::PenStyle style) { penStyle_ = style; }

    // Makes this a new bitmap of source's pixels, with a new pen; they are copied when first
    // drawn on.
    void becomeCopyOf(const QImage& source);
    // Sets every byte of the region's pixels to zero.
    void clear(const QRegion& region);

    // Runs the drawing with a painter set to the pen: width 1, no antialiasing, hollow brush.
    // An empty bitmap has nothing to draw on: the drawing then gets no painter.
    void paint(const std::function<void(QPainter*)>& drawing);
    // The same, with every pixel outside the region left as it is.
    void paint(const QRegion& clip, const std::function<void(QPainter*)>& drawing);

private:
    QImage image_;
    QColor penColour_ = Qt::black;
    Qt::PenStyle penStyle_ = Qt::SolidLine;
};
