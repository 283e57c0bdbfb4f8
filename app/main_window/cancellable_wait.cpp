/*
 * Runs work while a progress box decides whether it may go on, and turns the DecodeCancelled that
 * ends it into false; other exceptions reach the caller.
 */
#include "app/main_window/cancellable_wait.h"

#include "toolkit/cancellable_waiting.h"
#include "toolkit/progress_wait.h"

bool waitCancellably(QWidget* parent, const QString& text, const std::function<void()>& work,
                     std::chrono::milliseconds quiet)
{
    ProgressWait wait(parent, text, quiet);
    // Refers to wait, so it must be declared after it and thus destroyed first.
    const DecodeWaiting waiting([&wait] { return wait.keepWaiting(); });
    try {
        work();
    } catch (const DecodeCancelled&) {
        return false;
    }
    return true;
}
