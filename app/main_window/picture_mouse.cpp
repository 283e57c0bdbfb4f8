#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "editor/picture_view.h"
#include "editor/zoom.h"

#include <QLabel>
#include <QToolButton>

bool TForm1::zoomed() const
{
    return pic->zoom().isTwice();
}

void TForm1::picMouseDown(int X, int Y)
{
    d->downX = X;
    d->downY = Y;
    d->mouseDown = true;
    if (d->tool == Tool::Circle) {
        d->circleDragging = true;
        const OutlinePoint centre = pic->pictureAt(QPoint(X, Y));
        d->circleX = centre.x;
        d->circleY = centre.y;
    }
}

void TForm1::picMouseMove(int X, int Y)
{
    const OutlinePoint shown = pic->pictureAt(QPoint(X, Y));
    mp->setText(QString("(%1,%2)").arg(shown.x).arg(shown.y));
    if (d->mouseDown && btmove->isChecked())
        redrawAt(pic->pictureTravel(QPoint(X, Y), QPoint(d->downX, d->downY)));
    if (d->tool == Tool::Circle) {
        d->dragX = shown.x;
        d->dragY = shown.y;
        redrawAt({0, 0});
    }
}

void TForm1::picMouseUp(int X, int Y)
{
    // Mapped to the picture once there is one.
    if (d->imageCopy) {
        const OutlinePoint at = pic->pictureAt(QPoint(X, Y));
        X = at.x;
        Y = at.y;
    }
    if (d->tool == Tool::Circle)
        finishCircle();
    else if (d->tool == Tool::Polygon || d->tool == Tool::Rectangle)
        addPointClick(X, Y);

    d->mouseDown = false;
    if (btmove->isChecked())
        commitShownMove();
}
