#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "editor/picture_view.h"

void TForm1::RedrawAreas(std::int32_t dx, std::int32_t dy)
{
    redrawAt(pic->pictureTravel(QPoint(0, 0), QPoint(dx, dy)));
}

void TForm1::redrawAt(OutlinePoint offset)
{
    // The view shows the clean picture's own pixels, shared, not copied.
    pic->setPicture(d->imageCopy);
    ApplyDrawingOptions();
    SceneRequest request;
    request.selected = selectedShape();
    request.offset = offset;
    if (d->handleDrag && d->handleDrag->index == request.selected)
        request.selectedLine = d->handleDrag->shownLine;
    if (d->circleDragging)
        request.band = CircleDrag{d->circleX, d->circleY, d->dragX, d->dragY};
    pic->redraw(std::move(request));
}

bool TForm1::moveShown() const
{
    const SceneReading& scene = pic->scene();
    return pic->redrawCount() > d->moveForgottenAt && scene.selectedRewrites() && scene.selected() == selectedShape();
}

void TForm1::forgetShownMove()
{
    d->moveForgottenAt = pic->redrawCount();
}
