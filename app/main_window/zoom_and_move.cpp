#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "editor/picture_control.h"

#include <QToolButton>

void TForm1::btzoomClick()
{
    // The widths tell whether the view is zoomed, not the state the click gave the button.
    if (d->imageCopy && pic->width() == d->imageCopy->width()) {
        btzoom->setChecked(true);
        pic->setStretch(true);
        pic->setAutoSize(false);
        pic->resize(pic->width() * 2, pic->height() * 2);
    } else {
        btzoom->setChecked(false);
        pic->setStretch(false);
        pic->setAutoSize(true);
    }
    showSelection();
}

void TForm1::btmoveClick()
{
    if (selectedShape() < 0) {
        btmove->setChecked(false);
        d->shownMove.reset();
    } else if (btmove->isChecked()) {
        d->shownMove.reset();
        pic->setCursor(Qt::SizeAllCursor);
    } else {
        pic->setCursor(Qt::ArrowCursor);
    }
    showSelection();
}

void TForm1::commitShownMove()
{
    const int selected = selectedShape();
    if (selected < 0 || !d->shownMove)
        return;
    const ShapePair& shapes = d->map.shapes();
    std::string moved = rewriteLine(kindOf(shapes.entry(selected)), readCoordinates(shapes.line(selected)),
                                    d->shownMove->x, d->shownMove->y);
    d->shownMove.reset();
    if (!moved.empty())
        d->map.move(selected, std::move(moved));
}

void TForm1::objClick()
{
    if (btmove->isChecked())
        releaseMoveShape();
}

void TForm1::picDblClick()
{
    if (btmove->isChecked()) {
        d->shownMove.reset();
        d->mouseDown = false;
        releaseMoveShape();
    }
}

void TForm1::releaseMoveShape()
{
    pic->setCursor(Qt::ArrowCursor);
    btmove->setChecked(false);
    showSelection();
}
