#pragma once

#include "tests/support/qt_printers.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

class QFileDialog;
class QWidget;

// Answers the next modal window that opens and is wanted (any, by default): once it is up,
// the answer runs with it. Call before the action that opens it.
void answerNextModal(std::function<void(QWidget* modal)> answer,
                     std::function<bool(QWidget* modal)> wanted = [](QWidget*) { return true; });
// The same for the next file dialog, waiting past any other modal window that is still up.
void answerNextFileDialog(std::function<void(QFileDialog* dialog)> answer);
// Stops the answers still waiting for their window and tells how many there were. A test
// that ends with one waiting never opened the window it expected, and the answer must not
// reach a window of the next test.
int forgetWaitingAnswers();
// Types the path into the file dialog's name box and presses its accept button.
void chooseFile(QFileDialog* dialog, const QString& path);

// Presses Cancel in the progress box of a long step once it shows, and records its text.
void cancelProgress(QString* text);

// Answers a confirmation box by the given button's object name ("yes" or "no"), and records
// the question it asked.
void answerConfirm(const char* button, QString* question = nullptr);
// Closes a confirmation box with its own close button.
void closeConfirm(QString* question = nullptr);

// Every error box message shown while a test runs.
namespace ErrorRecorder {
QStringList& messages();
struct Environment : testing::Environment {
    void SetUp() override;
};
} // namespace ErrorRecorder
