#pragma once

#include <QFrame>

// A sunken panel that shows one colour and reports clicks, and Space or Enter while it has the
// keyboard focus, so that it is reached with Tab like any field.
class ColourPanel : public QFrame {
    Q_OBJECT
public:
    explicit ColourPanel(QWidget* parent);
    QColor colour() const;
    void setColour(const QColor& colour);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
