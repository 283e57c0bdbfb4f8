#pragma once

#include <QWidget>

class QScrollArea;
class QToolButton;

// A horizontal strip that shows one wide control; when the strip is narrower than the
// control, arrow buttons at both ends scroll the hidden part into view.
class PageScroller : public QWidget {
    Q_OBJECT
public:
    explicit PageScroller(QWidget* parent);
    void setControl(QWidget* control);
    int position() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void scrollBy(int delta);
    void updateButtons();

    QScrollArea* view_;
    QToolButton* back_;
    QToolButton* forward_;
};
