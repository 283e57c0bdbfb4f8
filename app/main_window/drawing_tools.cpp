#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "app/main_window/window_tools.h"
#include "editor/picture_view.h"

#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QToolButton>

void TForm1::updateToolStates()
{
    // The drawing tools and the zoom work once a picture has been chosen; the move only while
    // no drawing tool is at work.
    const bool picture = d->imageCopy.has_value();
    for (QToolButton* tool : {btpoly, btrec, btcir, btzoom})
        tool->setEnabled(picture);
    TraceArea1->setEnabled(picture);
    btmove->setEnabled(picture && d->tool == Tool::None);
}

void TForm1::showTool()
{
    showTraceTolerance();
    if (d->tool == Tool::Trace) {
        // No button stands for the trace: none of them shows checked.
        toolGroup->setExclusive(false);
        if (QAbstractButton* checked = toolGroup->checkedButton())
            checked->setChecked(false);
        toolGroup->setExclusive(true);
        return;
    }
    QToolButton* const buttons[] = {btnone, btpoly, btrec, btcir};
    buttons[static_cast<int>(d->tool)]->setChecked(true);
}

void TForm1::TraceArea1Click()
{
    if (d->tool == Tool::Trace)
        btnoneClick();
    else
        chooseDrawingTool(Tool::Trace);
    showTool();
}

// Trace Area's menu item and its tolerance, which only shows while it is at work.
void TForm1::showTraceTolerance()
{
    const bool tracing = d->tool == Tool::Trace;
    TraceArea1->setChecked(tracing);
    mt->setFrameStyle(tracing ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    mt->setText(tracing ? QString("Tolerance: %1").arg(d->tools->trace.tolerance()) : QString());
}

void TForm1::btpolyClick()
{
    if (d->tool != Tool::None) {
        btnoneClick();
        showTool();
        return;
    }
    chooseDrawingTool(Tool::Polygon);
}

void TForm1::btrecClick()
{
    chooseDrawingTool(Tool::Rectangle);
}

void TForm1::btcirClick()
{
    chooseDrawingTool(Tool::Circle);
}

// Whatever tool was at work: the points of an unfinished shape go without a question, their
// preview stays until the next redraw.
void TForm1::chooseDrawingTool(Tool tool)
{
    d->tools->polygon.start();
    d->tools->rectangle.start();
    d->tools->trace.start();
    pic->setPlaceMark(std::nullopt);
    d->tool = tool;
    showTraceTolerance();
    setMoveMode(false);
    updateToolStates();
    showSelection();
    showCursor();
}

// Deselect: finishes a polygon under construction, or leaves a drawing tool without a shape.
void TForm1::btnoneClick()
{
    if (d->tool == Tool::Polygon && d->tools->polygon.hasPoints()) {
        d->tools->polygon.finish();
        setMoveMode(false);
    } else {
        d->tools->polygon.start();
        d->tools->rectangle.start();
        d->tools->trace.start();
    }
    d->tool = Tool::None;
    showTraceTolerance();
    pic->setPlaceMark(std::nullopt);
    // The default arrow, also in move mode, which stays on.
    d->tools->move.showArrow();
    d->tools->pick.showArrow();
    updateToolStates();
    showSelection();
    showCursor();
}
