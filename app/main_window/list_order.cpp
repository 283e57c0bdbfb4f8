#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"

void TForm1::MoveEarlier1Click()
{
    moveSelectedInList(AreaMap::ListMove::Earlier);
}

void TForm1::MoveLater1Click()
{
    moveSelectedInList(AreaMap::ListMove::Later);
}

void TForm1::BringToFront1Click()
{
    moveSelectedInList(AreaMap::ListMove::ToFront);
}

void TForm1::SendToBack1Click()
{
    moveSelectedInList(AreaMap::ListMove::ToBack);
}

// The outlines are drawn the same in any order: the picture needs no redraw. Not while a drag
// shows a shape where its line does not say.
void TForm1::moveSelectedInList(AreaMap::ListMove move)
{
    const int selected = selectedShape();
    if (selected < 0 || d->mouseDown)
        return;
    const int to = d->map.moveInList(selected, move);
    if (to != selected)
        selectShape(to);
}
