#pragma once

#include <QString>

#include <chrono>
#include <functional>

class QWidget;

// Runs long work while the windows keep painting; after the quiet time a box with the text
// offers Cancel. False when the user cancelled: nothing of the work may be used then.
bool waitCancellably(QWidget* parent, const QString& text, const std::function<void()>& work,
                     std::chrono::milliseconds quiet = std::chrono::milliseconds(500));
