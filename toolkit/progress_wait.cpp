/*
 * Shows a wait box from inside the working step itself: each keepWaiting() call compares the clock
 * with the quiet time, builds the box once that is over, and handles pending events. The box
 * paints and notices its Cancel only as often as the step calls.
 */
#include "toolkit/progress_wait.h"

#include <QCoreApplication>
#include <QProgressDialog>

ProgressWait::ProgressWait(QWidget* parent, QString text, std::chrono::milliseconds quiet)
    : parent_(parent), text_(std::move(text)), quiet_(quiet)
{
    started_.start();
}

ProgressWait::~ProgressWait() = default;

bool ProgressWait::keepWaiting()
{
    if (!box_ && started_.elapsed() >= quiet_.count()) {
        box_ = std::make_unique<QProgressDialog>(text_, "Cancel", 0, 0, parent_);
        box_->setObjectName("progressBox");
        box_->setWindowTitle(QCoreApplication::applicationName());
        box_->setWindowModality(Qt::ApplicationModal);
        box_->setAutoClose(false);
        box_->setAutoReset(false);
        box_->setMinimumDuration(0);
        box_->show();
    }
    // User input stays queued until the box exists; from then on the box's modality keeps clicks
    // from the other windows.
    QCoreApplication::processEvents(box_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return !(box_ && box_->wasCanceled());
}
