#pragma once

#include <QObject>
#include <QRegion>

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
