#include "toolkit/colour_panel.h"

#include "toolkit/widget_helpers.h"

#include <QMouseEvent>

ColourPanel::ColourPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

QColor ColourPanel::colour() const
{
    return palette().color(QPalette::Window);
}

void ColourPanel::setColour(const QColor& colour)
{
    setBackgroundColour(this, colour);
}

void ColourPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
