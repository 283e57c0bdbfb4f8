#include "app/main_window/main_window.h"

#include "editor/outline_painter.h"
#include "editor/picture_control.h"
#include "editor/zoom.h"

#include <QPainter>
#include <QToolButton>

namespace {

// Whatever the redraw managed to draw is shown, also when a shape stops it.
struct ShowWhenDone {
    PictureControl* pic;
    ~ShowWhenDone() { pic->pictureChanged(); }
};

} // namespace

void TForm1::RedrawAreas(std::int32_t dx, std::int32_t dy)
{
    if (imageCopy)
        pic->showCopyOf(*imageCopy);
    else
        pic->removePicture();
    ApplyDrawingOptions();

    const ShowWhenDone show{pic};
    const int selected = selectedShape();
    const bool zoomed = btzoom->isChecked();
    pic->bitmap().paint([&](QPainter* painter) {
        for (int i = 0; i < shapes.count(); ++i) {
            std::int32_t ox = 0;
            std::int32_t oy = 0;
            if (i == selected) {
                ox = zoomed ? half(dx) : dx;
                oy = zoomed ? half(dy) : dy;
            }
            const CoordinateReading reading = readCoordinates(shapes.line(i));
            const ShapeKind kind = kindOf(shapes.entry(i));
            const Outline outline = planOutline(kind, reading, ox, oy);
            if (painter)
                paintOutline(*painter, outline);
            if (i == selected)
                movedLine = rewriteLine(kind, reading, ox, oy);
            else if (kind != ShapeKind::Circ)
                checkRewriteItems(reading);
        }
        if (circleDragging && painter)
            paintOutline(*painter, rubberBand(circleX, circleY, dragX, dragY));
    });
}
