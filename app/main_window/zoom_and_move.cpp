#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "app/main_window/window_tools.h"
#include "editor/picture_view.h"

#include <QToolButton>

void TForm1::btzoomClick()
{
    // The zoom decides, not the state the click gave the button: twice the size from any other
    // zoom, back to the picture's own size from twice.
    if (d->imageCopy)
        pic->setZoom(zoomed() ? ZoomFactor{1, 1} : ZoomFactor{2, 1});
    showZoom();
    showSelection();
}

// Move Shape has just toggled: it stays down only with a shape selected.
void TForm1::btmoveClick()
{
    const bool wanted = btmove->isChecked();
    if (selectedShape() < 0)
        d->tools->move.forgetShownMove();
    setMoveMode(wanted && selectedShape() >= 0);
}

void TForm1::setMoveMode(bool on)
{
    if (on && !d->moveMode)
        d->tools->move.start();
    d->moveMode = on;
    btmove->setChecked(on);
    showSelection();
    showCursor();
}

void TForm1::objClick()
{
    if (d->moveMode)
        setMoveMode(false);
}
