/*
 * Checks repainting through event filters on the watched widget. PaintSpy adds up the painted
 * regions, while ScreenCopy copies the painted parts into an image of its own. That image can be
 * compared with visibleComposition, which asks the view for everything afresh: a difference means
 * a changed part was not repainted. Both filters are children of the widget they watch and are
 * deleted with it.
 */
#include "tests/support/paint_spy.h"

#include "editor/picture_view.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <utility>

PaintSpy::PaintSpy(QWidget* widget) : QObject(widget)
{
    widget->installEventFilter(this);
}

QRegion PaintSpy::takePainted()
{
    // Delivers the queued update requests of all widgets now, so their paint events reach the
    // filter before the region is taken.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    return std::exchange(painted_, QRegion());
}

bool PaintSpy::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        painted_ += static_cast<QPaintEvent*>(event)->region();
    return QObject::eventFilter(watched, event);
}

ScreenCopy::ScreenCopy(PictureView* view) : QObject(view), view_(view)
{
    view->installEventFilter(this);
    view->repaint();
}

bool ScreenCopy::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        // A new size starts again from black, without the earlier pixels.
        if (screen_.size() != view_->size()) {
            screen_ = QImage(view_->size(), QImage::Format_RGB32);
            screen_.fill(Qt::black);
        }
        QPainter painter(&screen_);
        for (const QRect& part : static_cast<QPaintEvent*>(event)->region()) {
            const QImage shown = view_->shownPixels(part);
            if (!shown.isNull())
                painter.drawImage(part.intersected(QRect(QPoint(0, 0), view_->shownSize())).topLeft(), shown);
        }
    }
    // The base filter returns false, so the view still gets its paint event.
    return QObject::eventFilter(watched, event);
}

QImage ScreenCopy::shown()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    const QRect visible = view_->visibleRegion().boundingRect();
    return screen_.copy(visible);
}

QImage visibleComposition(const PictureView& view)
{
    const QRect visible = view.visibleRegion().boundingRect();
    QImage all(view.size(), QImage::Format_RGB32);
    all.fill(Qt::black);
    const QImage shown = view.shownPixels(visible);
    if (!shown.isNull()) {
        QPainter painter(&all);
        painter.drawImage(visible.intersected(QRect(QPoint(0, 0), view.shownSize())).topLeft(), shown);
    }
    // Cut to the same rectangle as ScreenCopy::shown, so the two images line up.
    return all.copy(visible);
}
