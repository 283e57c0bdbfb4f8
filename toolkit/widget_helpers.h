#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

class QColor;
class QLabel;
class QWidget;

// The small pieces every window of the program is laid out with.
void setBold(QWidget* widget);
// Fills the widget's background with the colour.
void setBackgroundColour(QWidget* widget, const QColor& colour);
// A bold label sized to its text, its top left corner at the place given.
QLabel* createBoldLabel(QWidget* parent, const char* name, const QString& text, QPoint at = {});
// A dialog with a fixed size, a title and a close button, and no other window buttons.
void makeFixedDialog(QWidget* dialog, const char* name, const QString& caption, QSize clientSize);
