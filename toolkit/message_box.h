#pragma once

#include <QString>

class QWidget;

// A message for the user: a modal box with the information icon, OK, and the application name
// as title.
void showMessage(QWidget* parent, const QString& message);
