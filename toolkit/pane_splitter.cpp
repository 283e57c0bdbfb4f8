/*
 * Lets the user drag the border between two stacked panes, subject to a callback. The handle turns
 * mouse positions into a proposed lower pane height; dragLowerPaneTo() passes it to canResize_, if
 * set, which may refuse it, and then moves the splitter. A height given to setLowerPaneHeight()
 * waits for a resize event to be applied.
 */
#include "toolkit/pane_splitter.h"

#include <QMouseEvent>
#include <QSplitterHandle>

namespace {

class PaneSplitterHandle : public QSplitterHandle {
public:
    explicit PaneSplitterHandle(PaneSplitter* parent) : QSplitterHandle(Qt::Vertical, parent), owner_(parent) {}

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            grabOffset_ = event->position().toPoint().y();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton))
            return;
        // Goes through global coordinates because the handle itself moves during the drag. With
        // height 400, handle width 5 and handleTop 295, the proposal is 100.
        const int handleTop = owner_->mapFromGlobal(event->globalPosition().toPoint()).y() - grabOffset_;
        owner_->dragLowerPaneTo(owner_->height() - handleTop - owner_->handleWidth());
    }

    void mouseReleaseEvent(QMouseEvent*) override {}

private:
    PaneSplitter* owner_;
    int grabOffset_ = 0;
};

} // namespace

PaneSplitter::PaneSplitter(QWidget* parent) : QSplitter(Qt::Vertical, parent)
{
    setChildrenCollapsible(false);
}

void PaneSplitter::dragLowerPaneTo(int proposedHeight)
{
    int newSize = proposedHeight;
    bool accept = true;
    if (canResize_)
        canResize_(newSize, accept);
    if (!accept || count() < 2)
        return;
    moveSplitter(height() - newSize - handleWidth(), 1);
}

void PaneSplitter::setLowerPaneHeight(int height)
{
    pendingLowerHeight_ = height;
    setStretchFactor(0, 1);
    setStretchFactor(1, 0);
}

void PaneSplitter::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    if (pendingLowerHeight_ >= 0 && count() == 2 && height() > pendingLowerHeight_) {
        const int lower = pendingLowerHeight_;
        // -1 means nothing is pending, so the height is applied once and later resizes do not
        // force it again.
        pendingLowerHeight_ = -1;
        setSizes({height() - lower - handleWidth(), lower});
    }
}

QSplitterHandle* PaneSplitter::createHandle()
{
    return new PaneSplitterHandle(this);
}
