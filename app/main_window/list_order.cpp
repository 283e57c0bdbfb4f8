#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"

void TForm1::MoveEarlier1Click()
{
    moveSelectedInList(static_cast<int>(AreaMap::ListMove::Earlier));
}

void TForm1::MoveLater1Click()
{
    moveSelectedInList(static_cast<int>(AreaMap::ListMove::Later));
}

void TForm1::BringToFront1Click()
{
    moveSelectedInList(static_cast<int>(AreaMap::ListMove::ToFront));
}

void TForm1::SendToBack1Click()
{
    moveSelectedInList(static_cast<int>(AreaMap::ListMove::ToBack));
}

// The outlines are drawn the same in any order: the picture needs no redraw.
void TForm1::moveSelectedInList(int move)
{
    const int selected = selectedShape();
    if (selected < 0)
        return;
    const int to = d->map.moveInList(selected, static_cast<AreaMap::ListMove>(move));
    if (to != selected)
        selectShape(to);
}
