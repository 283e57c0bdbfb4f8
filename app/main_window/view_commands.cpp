/*
 * Changes the picture's zoom from the menu or from the wheel with Ctrl held, and the trace tool's
 * tolerance from the wheel without it. Menu and wheel meet in zoomAbout, which keeps one point of
 * the picture in place as the scale changes, then brings the zoom display and the selection's
 * state up to date.
 */
#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "app/main_window/window_tools.h"
#include "editor/picture_view.h"

#include <QAction>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

namespace {
// The trace's colour tolerance per wheel step: the whole range in about sixty steps.
constexpr int toleranceStep = 4;
}

void TForm1::showZoom()
{
    const ZoomFactor zoom = pic->zoom();
    btzoom->setChecked(zoom.isTwice());
    mz->setText(QString::fromStdString(zoomText(zoom)));
    const bool picture = d->imageCopy.has_value();
    // A step that gives back the same zoom means the end of the range, so the command is disabled
    // there.
    ZoomIn1->setEnabled(picture && zoomStepAbove(zoom) != zoom);
    ZoomOut1->setEnabled(picture && zoomStepBelow(zoom) != zoom);
    FitPicture1->setEnabled(picture);
    ActualSize1->setEnabled(picture);
}

void TForm1::ZoomIn1Click()
{
    zoomAboutMiddle(zoomStepAbove(pic->zoom()));
}

void TForm1::ZoomOut1Click()
{
    zoomAboutMiddle(zoomStepBelow(pic->zoom()));
}

void TForm1::FitPicture1Click()
{
    if (!d->imageCopy)
        return;
    // The viewport's size as it would be without scroll bars, so bars showing now do not make the
    // fit smaller.
    const QSize space = sb->maximumViewportSize();
    zoomAboutMiddle(zoomToFit(d->imageCopy->width(), d->imageCopy->height(), space.width(), space.height()));
}

void TForm1::ActualSize1Click()
{
    zoomAboutMiddle({1, 1});
}

void TForm1::zoomAboutMiddle(ZoomFactor zoom)
{
    zoomAbout(zoom, sb->viewport()->rect().center());
}

void TForm1::zoomAbout(ZoomFactor zoom, QPoint inViewport)
{
    if (!d->imageCopy || zoom == pic->zoom())
        return;
    // The picture's point under the viewport's point, in picture pixels with their fractions.
    const QPoint inView = pic->mapFrom(sb->viewport(), inViewport);
    const ZoomFactor before = pic->zoom();
    // Has to be worked out before setZoom, while inView still belongs to the old scale. At zoom
    // 2/1 a view position of 300 is picture position 150.
    const double x = double(inView.x()) * double(before.den) / double(before.num);
    const double y = double(inView.y()) * double(before.den) / double(before.num);
    pic->setZoom(zoom);
    // Going on to 3/1, position 150 lies at 450 in the view; with the fixed point 100 into the
    // viewport the bar is set to 350. The bar limits the value to its range, so near the picture's
    // edges the point may shift.
    sb->horizontalScrollBar()->setValue(int(x * double(zoom.num) / double(zoom.den)) - inViewport.x());
    sb->verticalScrollBar()->setValue(int(y * double(zoom.num) / double(zoom.den)) - inViewport.y());
    showZoom();
    showSelection();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != sb->viewport() || event->type() != QEvent::Wheel)
        return QMainWindow::eventFilter(watched, event);
    auto* wheel = static_cast<QWheelEvent*>(event);
    const bool zooming = wheel->modifiers() & Qt::ControlModifier;
    // False passes the event on, and the scroll area scrolls as usual.
    if (!zooming && d->tool != Tool::Trace)
        return false;
    // Fine wheels and touchpads send less than a full step of 120 at a time, so turns add up and
    // the remainder is carried over: 50, 50 and 50 give no step, no step, then one step with 30
    // left. Backward turns work the same way with negative numbers.
    d->wheelTurn += wheel->angleDelta().y();
    const int steps = d->wheelTurn / QWheelEvent::DefaultDeltasPerStep;
    d->wheelTurn %= QWheelEvent::DefaultDeltasPerStep;
    if (!zooming) {
        d->tools->trace.setTolerance(d->tools->trace.tolerance() + steps * toleranceStep);
        showTraceTolerance();
        return true;
    }
    ZoomFactor zoom = pic->zoom();
    // The sign of steps lets at most one of the two loops run; with no full step the zoom is
    // unchanged and zoomAbout returns early.
    for (int k = 0; k < steps; ++k)
        zoom = zoomStepAbove(zoom);
    for (int k = 0; k > steps; --k)
        zoom = zoomStepBelow(zoom);
    zoomAbout(zoom, wheel->position().toPoint());
    return true;
}
