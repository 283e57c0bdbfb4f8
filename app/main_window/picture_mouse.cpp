#include "app/main_window/main_window.h"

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
    downX = X;
    downY = Y;
    mouseDown = true;
    if (btcir->isChecked()) {
        circleDragging = true;
        circleX = zoomed() ? zoomMap(X) : X;
        circleY = zoomed() ? zoomMap(Y) : Y;
    }
}

void TForm1::picMouseMove(int X, int Y)
{
    const int shownX = zoomed() ? zoomMap(X) : X;
    const int shownY = zoomed() ? zoomMap(Y) : Y;
    mp->setText(QString("(%1,%2)").arg(shownX).arg(shownY));
    if (mouseDown && btmove->isChecked())
        redrawMoveStep(checkedSub(downX, X), checkedSub(downY, Y));
    if (btcir->isChecked()) {
        dragX = shownX;
        dragY = shownY;
        redrawMoveStep(0, 0);
    }
}

void TForm1::picMouseUp(int X, int Y)
{
    // The view is zoomed exactly when the picture and its control differ in height.
    if (imageCopy && imageCopy->height() != pic->height()) {
        X = zoomMap(X);
        Y = zoomMap(Y);
    }
    if (btcir->isChecked())
        finishCircle();
    else if (btpoly->isChecked() || btrec->isChecked())
        addPointClick(X, Y);

    mouseDown = false;
    const int selected = selectedShape();
    if (btmove->isChecked() && selected >= 0 && !movedLine.empty()) {
        shapes.replaceLine(selected, movedLine);
        movedLine.clear();
        mapModified = true;
    }
}
