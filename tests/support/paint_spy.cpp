#include "tests/support/paint_spy.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QWidget>

#include <utility>

PaintSpy::PaintSpy(QWidget* widget) : QObject(widget)
{
    widget->installEventFilter(this);
}

QRegion PaintSpy::takePainted()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    return std::exchange(painted_, QRegion());
}

bool PaintSpy::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        painted_ += static_cast<QPaintEvent*>(event)->region();
    return QObject::eventFilter(watched, event);
}
