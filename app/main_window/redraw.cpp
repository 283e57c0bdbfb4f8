#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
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
    d->drawnScene.forget();
    if (d->imageCopy)
        pic->showCopyOf(*d->imageCopy);
    else
        pic->removePicture();
    ApplyDrawingOptions();

    const ShowWhenDone show{pic};
    const int selected = selectedShape();
    const OutlinePoint offset = selectedOffset(dx, dy);
    const QRect picture = pic->bitmap().image().rect();
    QRegion moving;
    const auto drawScene = [&](QPainter* painter) {
        drawOutlines(offset, [&](int i, const Outline& outline) {
            if (painter)
                paintOutline(*painter, outline);
            if (i == selected)
                moving += outlineReach(outline, picture);
        });
        if (d->circleDragging && painter) {
            const Outline band = rubberBand(d->circleX, d->circleY, d->dragX, d->dragY);
            paintOutline(*painter, band);
            moving += outlineReach(band, picture);
        }
    };
    // With nothing to draw, the display keeps sharing imageCopy's pixels, uncopied.
    if (d->map.shapes().count() > 0 || d->circleDragging)
        pic->bitmap().paint(drawScene);
    if (d->imageCopy)
        d->drawnScene.remember(sceneInputs(), moving);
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
    if (!d->imageCopy || !pic->hasPicture())
        return false;
    const ShapePair& shapes = d->map.shapes();
    const int selected = selectedShape();
    const OutlinePoint offset = selectedOffset(dx, dy);
    const QRect picture = d->imageCopy->rect();
    QRegion moving;
    try {
        // A line that fails at the new place, in its drawing or in its rewrite (which reads
        // more items), is left to the whole redraw, which stops there and reports it.
        if (selected >= 0) {
            const CoordinateReading reading = readCoordinates(shownLineOf(selected));
            const ShapeKind kind = kindOf(shapes.entry(selected));
            moving += outlineReach(planOutline(kind, reading, offset.x, offset.y), picture);
            rewriteLine(kind, reading, offset.x, offset.y);
        }
        if (d->circleDragging)
            moving += outlineReach(rubberBand(d->circleX, d->circleY, d->dragX, d->dragY), picture);
    } catch (const std::exception&) {
        return false;
    }

    // The pen a whole redraw would set up: a change of it is a change of every outline.
    Canvas& canvas = pic->bitmap();
    canvas.resetPen();
    ApplyDrawingOptions();
    const std::optional<QRegion> damage = d->drawnScene.damage(sceneInputs(), moving);
    if (!damage)
        return false;

    d->drawnScene.forget();
    canvas.restoreFrom(*d->imageCopy, *damage);
    const ShowPartWhenDone show{pic, *damage};
    canvas.paint(*damage, [&](QPainter* painter) {
        drawOutlines(offset, [&](int, const Outline& outline) {
            if (damage->intersects(outlineBounds(outline, picture)))
                paintOutline(*painter, outline);
        });
        if (d->circleDragging)
            paintOutline(*painter, rubberBand(d->circleX, d->circleY, d->dragX, d->dragY));
    });
    d->drawnScene.remember(sceneInputs(), moving);
    return true;
}

OutlinePoint TForm1::selectedOffset(std::int32_t dx, std::int32_t dy) const
{
    if (btzoom->isChecked())
        return {half(dx), half(dy)};
    return {dx, dy};
}

// The redraw's reading of the shapes, in list order: each outline goes to draw, the selected
// one moved by the offset. The selected one is checked for the line a release would commit
// from it, and noted as shown so; the others for the items the rewrite reads.
void TForm1::drawOutlines(OutlinePoint offset, const std::function<void(int, const Outline&)>& draw)
{
    const ShapePair& shapes = d->map.shapes();
    const int selected = selectedShape();
    for (int i = 0; i < shapes.count(); ++i) {
        const OutlinePoint shift = i == selected ? offset : OutlinePoint{0, 0};
        const CoordinateReading reading = readCoordinates(shownLineOf(i));
        const ShapeKind kind = kindOf(shapes.entry(i));
        draw(i, planOutline(kind, reading, shift.x, shift.y));
        if (i == selected) {
            rewriteLine(kind, reading, shift.x, shift.y);
            d->shownMove = shift;
        } else if (kind != ShapeKind::Circ) {
            checkRewriteItems(reading);
        }
    }
}

SceneInputs TForm1::sceneInputs()
{
    const Canvas& canvas = pic->bitmap();
    return {d->imageCopy->cacheKey(), d->map.shapes().revision(), canvas.revision(), canvas.penColour(),
            canvas.penStyle(), selectedShape()};
}
