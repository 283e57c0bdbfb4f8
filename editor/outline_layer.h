#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <optional>

// What a layer of outlines depends on: not the picture's pixels nor the pen's colour, which
// are laid on when it is used.
struct LayerInputs {
    QSize picture;            // the clean picture's size
    std::uint64_t shapes = 0; // the shapes' revision
    Qt::PenStyle penStyle = Qt::SolidLine;
    int left = -1; // the shape left out: the selected one, drawn over the layer where it is shown

    bool operator==(const LayerInputs&) const = default;
};

// Where every outline but one is drawn on the picture, kept from redraw to redraw: a mask of
// the picture's size, a byte per pixel, a quarter of the picture's memory. Outlines drawn with
// one opaque pen set the same pixels in any order, so a redraw can lay the mask's pixels in the
// pen's colour on the clean picture and draw only the shape left out, which is the one that
// moves.
class OutlineLayer {
public:
    // Whether the layer was last made for these inputs; it may then be empty: the shapes did
    // not all read well, so a redraw must draw them itself to stop where they fail.
    bool isFor(const LayerInputs& inputs) const { return inputs_ == inputs; }
    const QImage& image() const { return image_; }
    // The shape the layer leaves out, when it holds pixels made for inputs that differ from
    // these only in that shape: a change of selection then moves the gap from one shape to
    // the other instead of drawing every outline again.
    std::optional<int> leftOutInsteadOf(const LayerInputs& inputs) const;

    void hold(const LayerInputs& inputs, QImage image);
    // The pair of a shape was replaced, which made the shapes' revision after of before. When
    // that shape is the one left out, a layer of the shapes as they were shows them still: a
    // move, nudge or edit of the selected shape leaves the layer as it is.
    void followReplace(int index, std::uint64_t before, std::uint64_t after);
    // Gives up the mask, to be drawn again in the same memory when nothing else shares it.
    QImage release();

private:
    std::optional<LayerInputs> inputs_;
    QImage image_;
};
