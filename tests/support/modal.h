#pragma once

#include "tests/support/qt_printers.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

class QWidget;

// Answers the next modal window that opens: once it is up, the answer runs with it.
// Call before the action that opens it.
void answerNextModal(std::function<void(QWidget* modal)> answer);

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
