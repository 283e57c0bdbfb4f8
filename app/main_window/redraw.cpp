#include "app/main_window/main_window.h"

#include "editor/outline_painter.h"
#include "editor/outline_reach.h"
#include "editor/picture_control.h"
#include "editor/zoom.h"

#include <QPainter>
#include <QToolButton>

namespace {

// Whatever a redraw managed to draw is shown, also when a shape stops it.
struct ShowWhenDone {
    PictureControl* pic;
    ~ShowWhenDone() { pic->pictureChanged(); }
};

struct ShowPartWhenDone {
    PictureControl* pic;
    const QRegion& part;
    ~ShowPartWhenDone() { pic->picturePartChanged(part); }
};

} // namespace

void TForm1::RedrawAreas(std::int32_t dx, std::int32_t dy)
{
    drawnScene.forget();
    if (imageCopy)
        pic->showCopyOf(*imageCopy);
    else
        pic->removePicture();
    ApplyDrawingOptions();

    const ShowWhenDone show{pic};
    const int selected = selectedShape();
    const OutlinePoint offset = selectedOffset(dx, dy);
    const QRect picture = pic->bitmap().image().rect();
    QRegion moving;
    pic->bitmap().paint([&](QPainter* painter) {
        forEachOutline(offset.x, offset.y, [&](int i, const Outline& outline) {
            if (painter)
                paintOutline(*painter, outline);
            if (i == selected)
                moving += outlineReach(outline, picture);
        });
        if (circleDragging && painter) {
            const Outline band = rubberBand(circleX, circleY, dragX, dragY);
            paintOutline(*painter, band);
            moving += outlineReach(band, picture);
        }
    });
    if (imageCopy)
        drawnScene.remember(sceneInputs(), moving);
}

void TForm1::redrawMoveStep(std::int32_t dx, std::int32_t dy)
{
    if (!patchMoveStep(dx, dy))
        RedrawAreas(dx, dy);
}

// Rebuilds only where the moving outlines were and are now, when the display picture still
// shows the last redraw and everything else about it is unchanged. False leaves the pixels
// untouched.
bool TForm1::patchMoveStep(std::int32_t dx, std::int32_t dy)
{
    if (!imageCopy || !pic->hasPicture())
        return false;
    const int selected = selectedShape();
    const OutlinePoint offset = selectedOffset(dx, dy);
    const QRect picture = imageCopy->rect();
    QRegion moving;
    try {
        // A line that fails at the new place, in its drawing or in its rewrite (which reads
        // more items), is left to the whole redraw, which stops there and reports it.
        if (selected >= 0) {
            const CoordinateReading reading = readCoordinates(shapes.line(selected));
            const ShapeKind kind = kindOf(shapes.entry(selected));
            moving += outlineReach(planOutline(kind, reading, offset.x, offset.y), picture);
            rewriteLine(kind, reading, offset.x, offset.y);
        }
        if (circleDragging)
            moving += outlineReach(rubberBand(circleX, circleY, dragX, dragY), picture);
    } catch (const std::exception&) {
        return false;
    }

    // The pen a whole redraw would set up: a change of it is a change of every outline.
    Canvas& canvas = pic->bitmap();
    canvas.resetPen();
    ApplyDrawingOptions();
    const std::optional<QRegion> damage = drawnScene.damage(sceneInputs(), moving);
    if (!damage)
        return false;

    drawnScene.forget();
    canvas.restoreFrom(*imageCopy, *damage);
    const ShowPartWhenDone show{pic, *damage};
    canvas.paint(*damage, [&](QPainter* painter) {
        forEachOutline(offset.x, offset.y, [&](int, const Outline& outline) {
            if (damage->intersects(outlineBounds(outline, picture)))
                paintOutline(*painter, outline);
        });
        if (circleDragging)
            paintOutline(*painter, rubberBand(circleX, circleY, dragX, dragY));
    });
    drawnScene.remember(sceneInputs(), moving);
    return true;
}

OutlinePoint TForm1::selectedOffset(std::int32_t dx, std::int32_t dy) const
{
    if (btzoom->isChecked())
        return {half(dx), half(dy)};
    return {dx, dy};
}

// The redraw's reading of the shapes, in list order: each outline goes to draw, the selected
// one moved by the offset, and movedLine is rebuilt. A bad line stops it at that shape.
void TForm1::forEachOutline(std::int32_t ox, std::int32_t oy, const std::function<void(int, const Outline&)>& draw)
{
    const int selected = selectedShape();
    for (int i = 0; i < shapes.count(); ++i) {
        const std::int32_t shapeX = i == selected ? ox : 0;
        const std::int32_t shapeY = i == selected ? oy : 0;
        const CoordinateReading reading = readCoordinates(shapes.line(i));
        const ShapeKind kind = kindOf(shapes.entry(i));
        draw(i, planOutline(kind, reading, shapeX, shapeY));
        if (i == selected)
            movedLine = rewriteLine(kind, reading, shapeX, shapeY);
        else if (kind != ShapeKind::Circ)
            checkRewriteItems(reading);
    }
}

SceneInputs TForm1::sceneInputs()
{
    const Canvas& canvas = pic->bitmap();
    return {imageCopy->cacheKey(), shapes.revision(), canvas.revision(), canvas.penColour(), canvas.penStyle(),
            selectedShape()};
}
