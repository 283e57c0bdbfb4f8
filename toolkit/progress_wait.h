#pragma once

#include <QElapsedTimer>
#include <QString>

#include <chrono>
#include <memory>

class QProgressDialog;
class QWidget;

// Keeps the windows painting while a long step runs on the user interface's thread, and once
// it has taken the quiet time (half a second unless told) shows a box with the text and a Cancel button. The step asks
// keepWaiting() now and then whether to go on: no, once the user pressed Cancel. Until the box
// shows, what the user does waits for the step to end.
class ProgressWait {
public:
    ProgressWait(QWidget* parent, QString text, std::chrono::milliseconds quiet = std::chrono::milliseconds(500));
    ~ProgressWait();
    ProgressWait(const ProgressWait&) = delete;
    ProgressWait& operator=(const ProgressWait&) = delete;

    bool keepWaiting();

private:
    QWidget* parent_;
    QString text_;
    std::chrono::milliseconds quiet_;
    QElapsedTimer started_;
    std::unique_ptr<QProgressDialog> box_;
};
