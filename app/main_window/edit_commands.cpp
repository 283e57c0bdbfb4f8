#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "app/main_window/window_tools.h"

#include <QUndoStack>

void TForm1::Undo1Click()
{
    d->map.history().undo();
    showHistoryStep();
}

void TForm1::Redo1Click()
{
    d->map.history().redo();
    showHistoryStep();
}

// A step back or forward is no move: a release right after it commits nothing, whatever the
// redraw that shows the step managed to draw.
void TForm1::showHistoryStep()
{
    struct NoMoveShown {
        MoveTool& move;
        ~NoMoveShown() { move.forgetShownMove(); }
    } noMove{d->tools->move};
    RedrawAreas(0, 0);
}
