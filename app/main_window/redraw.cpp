#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "editor/outline_painter.h"
#include "editor/outline_reach.h"
#include "editor/picture_control.h"
#include "editor/zoom.h"
#include "toolkit/app_error.h"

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
    const OutlinePoint offset = selectedOffset(dx, dy);
    const std::optional<Outline> selectedOutline = plannedSelectedOutline(offset);
    const QImage* layer = selectedOutline ? outlineLayer() : nullptr;
    if (layer)
        pic->showOverlaidCopyOf(*d->imageCopy, *layer, d->options.lineColour);
    else if (d->imageCopy)
        pic->showCopyOf(*d->imageCopy);
    else
        pic->removePicture();
    ApplyDrawingOptions();

    const ShowWhenDone show{pic};
    const int selected = selectedShape();
    const QRect picture = pic->bitmap().image().rect();
    QRegion moving;
    const auto drawScene = [&](QPainter* painter) {
        if (layer) {
            paintOutline(*painter, *selectedOutline);
            moving += outlineReach(*selectedOutline, picture);
            if (selected >= 0)
                d->shownMove = offset;
        } else {
            drawOutlines(offset, [&](int i, const Outline& outline) {
                if (painter)
                    paintOutline(*painter, outline);
                if (i == selected)
                    moving += outlineReach(outline, picture);
            });
        }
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
    const int selected = selectedShape();
    const OutlinePoint offset = selectedOffset(dx, dy);
    const QRect picture = d->imageCopy->rect();
    // A line that fails at the new place, in its drawing or in its rewrite (which reads more
    // items), is left to the whole redraw, which stops there and reports it.
    const std::optional<Outline> selectedOutline = plannedSelectedOutline(offset);
    if (!selectedOutline)
        return false;
    QRegion moving = outlineReach(*selectedOutline, picture);
    try {
        if (d->circleDragging)
            moving += outlineReach(rubberBand(d->circleX, d->circleY, d->dragX, d->dragY), picture);
    } catch (const AppError&) {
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
    const QImage* layer = outlineLayer();
    if (layer)
        canvas.restoreFrom(*d->imageCopy, *damage, *layer);
    else
        canvas.restoreFrom(*d->imageCopy, *damage);
    const ShowPartWhenDone show{pic, *damage};
    const auto drawBand = [&](QPainter* painter) {
        if (d->circleDragging)
            paintOutline(*painter, rubberBand(d->circleX, d->circleY, d->dragX, d->dragY));
    };
    if (layer) {
        // The moving outlines draw within their reach, inside the damage: no clip is needed.
        canvas.paint([&](QPainter* painter) {
            paintOutline(*painter, *selectedOutline);
            drawBand(painter);
        });
        if (selected >= 0)
            d->shownMove = offset;
    } else {
        canvas.paint(*damage, [&](QPainter* painter) {
            drawOutlines(offset, [&](int, const Outline& outline) {
                if (damage->intersects(outlineBounds(outline, picture)))
                    paintOutline(*painter, outline);
            });
            drawBand(painter);
        });
    }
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
// from it, and noted as shown so; the others for the items the rewrite reads. Shapes drawn
// where their lines put them are read once per line.
void TForm1::drawOutlines(OutlinePoint offset, const std::function<void(int, const Outline&)>& draw)
{
    const ShapePair& shapes = d->map.shapes();
    const int selected = selectedShape();
    for (int i = 0; i < shapes.count(); ++i) {
        if (i == selected || &shownLineOf(i) != &shapes.line(i)) {
            const OutlinePoint shift = i == selected ? offset : OutlinePoint{0, 0};
            const CoordinateReading reading = readCoordinates(shownLineOf(i));
            const ShapeKind kind = kindOf(shapes.entry(i));
            draw(i, planOutline(kind, reading, shift.x, shift.y));
            if (i == selected) {
                checkRewrite(kind, reading, shift.x, shift.y);
                d->shownMove = shift;
            } else if (kind != ShapeKind::Circ) {
                checkRewriteItems(reading);
            }
            continue;
        }
        const AreaReading& reading = shapes.reading(i);
        draw(i, reading.drawnOutline());
        reading.checkRewrite();
    }
}

std::optional<Outline> TForm1::plannedSelectedOutline(OutlinePoint offset) const
{
    const int selected = selectedShape();
    if (selected < 0)
        return Outline{};
    try {
        const CoordinateReading reading = readCoordinates(shownLineOf(selected));
        const ShapeKind kind = kindOf(d->map.shapes().entry(selected));
        Outline outline = planOutline(kind, reading, offset.x, offset.y);
        checkRewrite(kind, reading, offset.x, offset.y);
        return outline;
    } catch (const AppError&) {
        return std::nullopt;
    }
}

const QImage* TForm1::outlineLayer()
{
    const ShapePair& shapes = d->map.shapes();
    const int selected = selectedShape();
    const bool othersToDraw = shapes.count() > (selected >= 0 ? 1 : 0);
    const DrawingOptions& options = d->options;
    // The mask is laid on pictures of 32-bit pixels in an opaque colour, as the pen draws them.
    const bool layered = d->imageCopy && d->imageCopy->format() == QImage::Format_RGB32
        && options.lineColour.alpha() == 255;
    if (!layered || !othersToDraw || (d->handleDrag && d->handleDrag->index != selected)) {
        // Not kept for later: a quarter of a picture's memory.
        d->outlineLayer.release();
        return nullptr;
    }
    const LayerInputs inputs{d->imageCopy->size(), shapes.revision(),
                             penStyleAt(options.lineStyle).value_or(Qt::SolidLine), selected};
    if (!d->outlineLayer.isFor(inputs) && !moveLayerGap(inputs)) {
        Canvas layer;
        layer.image() = d->outlineLayer.release();
        if (layer.image().size() != inputs.picture || layer.image().format() != QImage::Format_Alpha8
            || !layer.image().isDetached())
            layer.image() = QImage(inputs.picture, QImage::Format_Alpha8);
        if (layer.image().isNull())
            return nullptr;
        layer.image().fill(0);
        layer.setPenStyle(inputs.penStyle);
        bool readsWell = true;
        layer.paint([&](QPainter* painter) {
            for (int i = 0; i < shapes.count() && readsWell; ++i) {
                if (i == selected)
                    continue;
                try {
                    const AreaReading& reading = shapes.reading(i);
                    paintOutline(*painter, reading.drawnOutline());
                    reading.checkRewrite();
                } catch (const AppError&) {
                    readsWell = false;
                }
            }
        });
        d->outlineLayer.hold(inputs, readsWell ? std::move(layer.image()) : QImage());
    }
    return d->outlineLayer.image().isNull() ? nullptr : &d->outlineLayer.image();
}

// A change of selection alone: the shape that was left out is drawn on the layer, and where
// the newly selected one was drawn the layer is cleared and every other outline that crosses
// it drawn again. False when the layer was not made for the same inputs but the selection,
// or when a shape fails to read: the layer is then made anew.
bool TForm1::moveLayerGap(const LayerInputs& inputs)
{
    const std::optional<int> wasLeft = d->outlineLayer.leftOutInsteadOf(inputs);
    if (!wasLeft)
        return false;
    const ShapePair& shapes = d->map.shapes();
    Canvas layer;
    layer.setPenStyle(inputs.penStyle);
    try {
        if (*wasLeft >= 0) {
            const AreaReading& reading = shapes.reading(*wasLeft);
            reading.checkRewrite();
            layer.image() = d->outlineLayer.release();
            layer.paint([&](QPainter* painter) { paintOutline(*painter, reading.drawnOutline()); });
        } else {
            layer.image() = d->outlineLayer.release();
        }
        if (inputs.left >= 0) {
            const QRect picture = layer.image().rect();
            const QRegion gap = outlineReach(shapes.reading(inputs.left).drawnOutline(), picture);
            layer.clear(gap);
            if (!gap.isEmpty())
                layer.paint(gap, [&](QPainter* painter) {
                    for (int i = 0; i < shapes.count(); ++i) {
                        if (i == inputs.left)
                            continue;
                        const Outline& outline = shapes.reading(i).drawnOutline();
                        if (gap.intersects(outlineBounds(outline, picture)))
                            paintOutline(*painter, outline);
                    }
                });
        }
    } catch (const AppError&) {
        d->outlineLayer.release();
        return false;
    }
    d->outlineLayer.hold(inputs, std::move(layer.image()));
    return true;
}

SceneInputs TForm1::sceneInputs()
{
    const Canvas& canvas = pic->bitmap();
    return {d->imageCopy->cacheKey(), d->map.shapes().revision(), canvas.revision(), canvas.penColour(),
            canvas.penStyle(), selectedShape()};
}
