#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "app/main_window/window_tools.h"
#include "toolkit/row_list.h"

#include <QAction>
#include <QSignalBlocker>

int TForm1::selectedShape() const
{
    return d->selected;
}

void TForm1::selectShape(int index)
{
    if (index == d->selected)
        return;
    d->selected = index;
    showSelectionInList();
    objClick();
    showSelection();
}

// A click in the list, or a change of its selection from the keyboard.
void TForm1::listSelectionChanged()
{
    d->selected = obj->selectedRow();
    objClick();
    showSelection();
}

void TForm1::showSelectionInList()
{
    const QSignalBlocker quiet(obj);
    if (obj->selectedRow() != d->selected)
        obj->setCurrentRow(d->selected);
}

// The selection follows its shape as the list around it changes, as the list shows it.
void TForm1::followSelection(ShapePair::Change change, int index)
{
    int& selected = d->selected;
    switch (change) {
    case ShapePair::Change::Reset: selected = -1; break;
    case ShapePair::Change::Inserted:
        if (selected >= index)
            ++selected;
        break;
    case ShapePair::Change::Removed:
        if (selected == index)
            selected = -1;
        else if (selected > index)
            --selected;
        break;
    case ShapePair::Change::Appended:
    case ShapePair::Change::Replaced: break;
    }
}

void TForm1::showSelection()
{
    const int selected = selectedShape();
    // A copy appears with a redraw, which would wipe the preview of a shape being drawn.
    const bool idle = d->tool == Tool::None;
    CopyArea1->setEnabled(selected >= 0);
    Coordinates1->setEnabled(selected >= 0 && idle);
    AreaAttributes1->setEnabled(selected >= 0 && idle);
    PasteArea1->setEnabled(idle);
    for (QAction* action : {Duplicate1, MoveEarlier1, MoveLater1, BringToFront1, SendToBack1})
        action->setEnabled(selected >= 0 && idle);
    d->tools->pick.showSelection(idle && !d->moveMode);
}

void TForm1::RemovePoint1Click()
{
    d->tools->pick.removePointUnderPointer();
}
