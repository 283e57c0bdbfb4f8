/*
 * Sets fonts, colours and window frames on widgets; font and palette are each copied, changed and
 * set back, which keeps their other settings.
 */
#include "toolkit/widget_helpers.h"

#include <QLabel>

void setBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

void setBackgroundColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without this a child widget does not paint its Window colour.
    widget->setAutoFillBackground(true);
}

QLabel* createBoldLabel(QWidget* parent, const char* name, const QString& text, QPoint at)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    setBold(label);
    label->move(at);
    // Measured after the bold font is set, since bold text is wider.
    label->adjustSize();
    return label;
}

void makeFixedDialog(QWidget* dialog, const char* name, const QString& caption, QSize clientSize)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    // Setting window flags hides a window already on screen, so this belongs before the dialog is
    // shown.
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint);
    dialog->setFixedSize(clientSize);
}
