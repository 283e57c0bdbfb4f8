/*
 * Works out how much of the scene can be drawn, recording progress in the members before each step
 * that may throw, so that after an exception they still tell how far the reading came. The
 * selected shape is read afresh on each call, while the first failure among the others is looked
 * up once per revision and selection.
 */
#include "editor/scene_reading.h"

#include <exception>

int SceneReading::firstFailingOther(const ShapePair& shapes, int selected)
{
    // A result equal to the shape count means that no other shape fails, and it is remembered like
    // a failure.
    if (failureKnown_ && failureKnown_->revision == shapes.revision() && failureKnown_->selected == selected)
        return failureKnown_->index;
    int index = 0;
    while (index < shapes.count() && (index == selected || shapes.reading(index).failure().empty()))
        ++index;
    failureKnown_ = FailureKnown{shapes.revision(), selected, index};
    return index;
}

void SceneReading::read(const ShapePair& shapes, const SceneRequest& request)
{
    request_ = request;
    drawnCount_ = 0;
    othersAllDrawn_ = false;
    selectedOutline_.reset();
    selectedRewrites_ = false;
    band_.reset();

    const int count = shapes.count();
    const int selected = request.selected < count ? request.selected : -1;
    selected_ = selected;
    revision_ = shapes.revision();
    const int failing = firstFailingOther(shapes, selected);
    // The failing shape is drawn when only its rewrite fails; then its failure stops the rest.
    const auto failAt = [&](int index) {
        const AreaReading& reading = shapes.reading(index);
        // The count moves past the shape only once its outline is read: if shape 3 fails on its
        // rewrite alone, drawnCount_ is left at 4, otherwise at 3.
        drawnCount_ = index;
        reading.drawnOutline();
        drawnCount_ = index + 1;
        reading.checkRewrite();
    };
    // The selected shape is read only when no shape before it fails, since drawing would have
    // stopped earlier.
    if (selected >= 0 && failing > selected) {
        drawnCount_ = selected;
        const CoordinateReading reading =
            readCoordinates(request.selectedLine ? *request.selectedLine : shapes.line(selected));
        const ShapeKind kind = kindOf(shapes.entry(selected));
        selectedOutline_ = planOutline(kind, reading, request.offset.x, request.offset.y);
        drawnCount_ = selected + 1;
        checkRewrite(kind, reading, request.offset.x, request.offset.y);
        selectedRewrites_ = true;
    }
    if (failing < count)
        failAt(failing);
    drawnCount_ = count;
    othersAllDrawn_ = true;
    if (request.band)
        band_ = rubberBand(request.band->centreX, request.band->centreY, request.band->pointerX, request.band->pointerY);
}
