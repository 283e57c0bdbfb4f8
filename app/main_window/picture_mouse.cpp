#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "editor/picture_control.h"
#include "editor/zoom.h"
#include "toolkit/text_rules.h"

#include <QLabel>
#include <QToolButton>

bool TForm1::zoomed() const
{
    return btzoom->isChecked();
}

void TForm1::picMouseDown(int X, int Y)
{
    d->downX = X;
    d->downY = Y;
    d->mouseDown = true;
    if (d->tool == Tool::Circle) {
        d->circleDragging = true;
        d->circleX = zoomed() ? zoomMap(X) : X;
        d->circleY = zoomed() ? zoomMap(Y) : Y;
    }
}

void TForm1::picMouseMove(int X, int Y)
{
    const int shownX = zoomed() ? zoomMap(X) : X;
    const int shownY = zoomed() ? zoomMap(Y) : Y;
    mp->setText(QString("(%1,%2)").arg(shownX).arg(shownY));
    if (d->mouseDown && btmove->isChecked())
        redrawMoveStep(checkedSub(d->downX, X), checkedSub(d->downY, Y));
    if (d->tool == Tool::Circle) {
        d->dragX = shownX;
        d->dragY = shownY;
        redrawMoveStep(0, 0);
    }
}

void TForm1::picMouseUp(int X, int Y)
{
    // The view is zoomed exactly when the picture and its control differ in height.
    if (d->imageCopy && d->imageCopy->height() != pic->height()) {
        X = zoomMap(X);
        Y = zoomMap(Y);
    }
    if (d->tool == Tool::Circle)
        finishCircle();
    else if (d->tool == Tool::Polygon || d->tool == Tool::Rectangle)
        addPointClick(X, Y);

    d->mouseDown = false;
    if (btmove->isChecked())
        commitShownMove();
}
