#pragma once

#include <QImage>
#include <QObject>
#include <QRegion>

class PictureView;
class QWidget;

// Records where a widget is painted again: the union of the regions of its paint events.
class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget* widget);

    // Paints whatever is pending, then returns what was painted since the last call.
    QRegion takePainted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRegion painted_;
};

// What a picture view has painted, as the screen would hold it: at each of its paint events the
// painted parts are taken as the view composes them then, and the rest keeps what was painted
// before. A view that leaves a changed part unpainted shows stale pixels here.
class ScreenCopy : public QObject {
public:
    // Paints the whole view first.
    explicit ScreenCopy(PictureView* view);

    // Paints whatever is pending, then returns the view's visible part as the screen shows it.
    QImage shown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PictureView* view_;
    QImage screen_;
};

// What a whole repaint of the view's visible part would show now.
QImage visibleComposition(const PictureView& view);
