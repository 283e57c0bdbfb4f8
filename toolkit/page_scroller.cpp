#include "toolkit/page_scroller.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {
constexpr int scrollStep = 40;
}

PageScroller::PageScroller(QWidget* parent) : QWidget(parent)
{
    view_ = new QScrollArea(this);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
        button->setFixedWidth(12);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(back_, &QToolButton::clicked, this, [this] { scrollBy(-scrollStep); });
    connect(forward_, &QToolButton::clicked, this, [this] { scrollBy(scrollStep); });
    connect(view_->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateButtons(); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(back_);
    layout->addWidget(view_, 1);
    layout->addWidget(forward_);
    updateButtons();
}

void PageScroller::setControl(QWidget* control)
{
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
    bar->setValue(bar->value() + delta);
    updateButtons();
}

void PageScroller::updateButtons()
{
    const QScrollBar* bar = view_->horizontalScrollBar();
    // Compared with the whole strip, so that showing the arrows cannot itself call for them.
    const QWidget* control = view_->widget();
    const bool scrollable = control && control->width() > width();
    back_->setVisible(scrollable);
    forward_->setVisible(scrollable);
    back_->setEnabled(bar->value() > bar->minimum());
    forward_->setEnabled(bar->value() < bar->maximum());
}
