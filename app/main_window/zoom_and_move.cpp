#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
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

void TForm1::btmoveClick()
{
    if (selectedShape() < 0) {
        btmove->setChecked(false);
        forgetShownMove();
    } else if (btmove->isChecked()) {
        forgetShownMove();
        pic->setCursor(Qt::SizeAllCursor);
    } else {
        pic->setCursor(Qt::ArrowCursor);
    }
    showSelection();
}

void TForm1::commitShownMove()
{
    const int selected = selectedShape();
    if (selected < 0 || !moveShown())
        return;
    const OutlinePoint offset = pic->scene().request().offset;
    forgetShownMove();
    const ShapePair& shapes = d->map.shapes();
    std::string moved = rewriteLine(kindOf(shapes.entry(selected)), readCoordinates(shapes.line(selected)), offset.x,
                                    offset.y);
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
        forgetShownMove();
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
