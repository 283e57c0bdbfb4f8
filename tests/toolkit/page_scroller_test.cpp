#include "toolkit/page_scroller.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A window narrowed in one step must still show both arrows inside it, and the forward arrow
// must reach the end of the strip.
TEST(PageScrollerTest, ArrowsStayInsideAtEveryWidthAndReachTheEnd)
{
    for (const int width : {450, 300, 574, 120}) {
        SCOPED_TRACE(width);
        QWidget window;
        window.resize(575, 37);
        auto* scroller = new PageScroller(&window);
        auto* strip = new QWidget;
        strip->setFixedSize(575, 37);
        scroller->setControl(strip);
        scroller->resize(575, 37);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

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
    auto* scroller = new PageScroller(&window);
    auto* strip = new QWidget;
    strip->setFixedSize(200, 37);
    scroller->setControl(strip);
    scroller->resize(575, 37);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(scroller->findChild<QToolButton*>("scrollForward")->isVisible());
    EXPECT_FALSE(scroller->findChild<QToolButton*>("scrollBack")->isVisible());
}

} // namespace
