#include "toolkit/page_scroller.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A scroller of the given width in a shown window, holding a strip of the given width.
PageScroller* shownScroller(QWidget& window, int stripWidth, int width)
{
    auto* scroller = new PageScroller(&window);
    auto* strip = new QWidget;
    strip->setFixedSize(stripWidth, 37);
    scroller->setControl(strip);
    scroller->resize(width, 37);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return scroller;
}

// A window narrowed in one step must still show both arrows inside it, and the forward arrow
// must reach the end of the strip.
TEST(PageScrollerTest, ArrowsStayInsideAtEveryWidthAndReachTheEnd)
{
    for (const int width : {450, 300, 574, 120}) {
        SCOPED_TRACE(width);
        QWidget window;
        window.resize(575, 37);
        PageScroller* scroller = shownScroller(window, 575, 575);

        scroller->resize(width, 37);
        QCoreApplication::processEvents();
        auto* back = scroller->findChild<QToolButton*>("scrollBack");
        auto* forward = scroller->findChild<QToolButton*>("scrollForward");
        ASSERT_TRUE(back->isVisible());
        ASSERT_TRUE(forward->isVisible());
        EXPECT_EQ(back->geometry().left(), 0);
        EXPECT_EQ(forward->geometry().right(), width - 1);

        const QScrollBar* bar = scroller->findChild<QScrollArea*>()->horizontalScrollBar();
        for (int clicks = 0; clicks < 100 && forward->isEnabled(); ++clicks)
            QTest::mouseClick(forward, Qt::LeftButton);
        EXPECT_EQ(bar->value(), bar->maximum());
        EXPECT_EQ(bar->maximum(), 575 - (width - 24));
    }
}

TEST(PageScrollerTest, AStripThatFitsShowsNoArrows)
{
    QWidget window;
    PageScroller* scroller = shownScroller(window, 200, 575);
    EXPECT_FALSE(scroller->findChild<QToolButton*>("scrollForward")->isVisible());
    EXPECT_FALSE(scroller->findChild<QToolButton*>("scrollBack")->isVisible());
}

} // namespace
