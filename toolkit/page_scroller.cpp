/*
 * Shows a control wider than the strip through a scroll area without visible scroll bars, moved by
 * two auto-repeating arrow buttons. The hidden horizontal scroll bar holds the position: the
 * arrows change its value, position() reads it, and updateButtons() derives the arrows' enabled
 * state from it and the layout from the widths. Changes of control, size or range and arrow steps
 * therefore end in updateButtons().
 */
#include "toolkit/page_scroller.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

namespace {
constexpr int scrollStep = 40;
constexpr int arrowWidth = 12;
}

PageScroller::PageScroller(QWidget* parent) : QWidget(parent)
{
    view_ = new QScrollArea(this);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The control keeps its own width; fitted to the view, it could be squeezed instead of
    // scrolled.
    view_->setWidgetResizable(false);

    back_ = new QToolButton(this);
    back_->setObjectName("scrollBack");
    back_->setArrowType(Qt::LeftArrow);
    back_->setAutoRepeat(true);
    forward_ = new QToolButton(this);
    forward_->setObjectName("scrollForward");
    forward_->setArrowType(Qt::RightArrow);
    forward_->setAutoRepeat(true);
    for (QToolButton* button : {back_, forward_}) {
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(back_, &QToolButton::clicked, this, [this] { scrollBy(-scrollStep); });
    connect(forward_, &QToolButton::clicked, this, [this] { scrollBy(scrollStep); });
    connect(view_->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateButtons(); });
    updateButtons();
}

void PageScroller::setControl(QWidget* control)
{
    // The scroll area takes ownership and deletes a control set before.
    view_->setWidget(control);
    updateButtons();
}

int PageScroller::position() const
{
    return view_->horizontalScrollBar()->value();
}

void PageScroller::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateButtons();
}

void PageScroller::scrollBy(int delta)
{
    QScrollBar* bar = view_->horizontalScrollBar();
    // setValue() clamps to the bar's range, so a step past either end stops there.
    bar->setValue(bar->value() + delta);
    updateButtons();
}

void PageScroller::updateButtons()
{
    const QScrollBar* bar = view_->horizontalScrollBar();
    // Compared with the whole strip, so that showing the arrows cannot itself call for them.
    const QWidget* control = view_->widget();
    const bool scrollable = control && control->width() > width();
    // Placed by hand from the present size: a layout would place them only after this resize,
    // leaving an arrow outside a window that was just made narrower.
    const int arrows = scrollable ? arrowWidth : 0;
    back_->setGeometry(0, 0, arrowWidth, height());
    forward_->setGeometry(width() - arrowWidth, 0, arrowWidth, height());
    // A strip 100 wide with a control 150 wide gives a view that starts at 12 and is 76 wide;
    // below 24 the width stays 0.
    view_->setGeometry(arrows, 0, std::max(width() - 2 * arrows, 0), height());
    back_->setVisible(scrollable);
    forward_->setVisible(scrollable);
    back_->setEnabled(bar->value() > bar->minimum());
    forward_->setEnabled(bar->value() < bar->maximum());
}
