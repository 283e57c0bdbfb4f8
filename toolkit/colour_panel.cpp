#include "toolkit/colour_panel.h"

#include "toolkit/widget_helpers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

ColourPanel::ColourPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
}

void ColourPanel::paintEvent(QPaintEvent*)
{
    // A lowered bevel in the system's shades, whatever colour the panel shows: the style's
    // own panel frame takes its shades from the colour and all but vanishes on light ones.
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), QApplication::palette(this), true);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

QColor ColourPanel::colour() const
{
    return palette().color(QPalette::Window);
}

void ColourPanel::setColour(const QColor& colour)
{
    setBackgroundColour(this, colour);
}

void ColourPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit clicked();
    else
        QFrame::keyPressEvent(event);
}

void ColourPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
