#pragma once

#include <QSplitter>

#include <functional>

// A vertical splitter over two panes whose handle asks, on every drag step, what height the
// lower pane may take.
class PaneSplitter : public QSplitter {
    Q_OBJECT
public:
    using CanResize = std::function<void(int& newSize, bool& accept)>;

    explicit PaneSplitter(QWidget* parent);
    void setCanResize(CanResize canResize) { canResize_ = std::move(canResize); }
    // Moves the handle as a drag would, to give the lower pane the proposed height.
    void dragLowerPaneTo(int proposedHeight);
    // The lower pane's height once the splitter has its size; it keeps it when the window resizes.
    void setLowerPaneHeight(int height);

protected:
    QSplitterHandle* createHandle() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CanResize canResize_;
    int pendingLowerHeight_ = -1;
};
