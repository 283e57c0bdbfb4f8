#include "app/main_window/main_window.h"

#include "editor/picture_control.h"

#include <QToolButton>

void TForm1::btzoomClick()
{
    // The widths tell whether the view is zoomed, not the state the click gave the button.
    if (imageCopy && pic->width() == imageCopy->width()) {
        btzoom->setChecked(true);
        pic->setStretch(true);
        pic->setAutoSize(false);
        pic->resize(pic->width() * 2, pic->height() * 2);
    } else {
        btzoom->setChecked(false);
        pic->setStretch(false);
        pic->setAutoSize(true);
    }
}

void TForm1::btmoveClick()
{
    if (selectedShape() < 0) {
        btmove->setChecked(false);
        movedLine.clear();
    } else if (btmove->isChecked()) {
        movedLine.clear();
        pic->setCursor(Qt::SizeAllCursor);
    } else {
        pic->setCursor(Qt::ArrowCursor);
    }
}

void TForm1::objClick()
{
    if (btmove->isChecked())
        releaseMoveShape();
}

void TForm1::picDblClick()
{
    if (btmove->isChecked()) {
        movedLine.clear();
        mouseDown = false;
        releaseMoveShape();
    }
}

void TForm1::releaseMoveShape()
{
    pic->setCursor(Qt::ArrowCursor);
    btmove->setChecked(false);
}
