/*
 * Checks the checked state of the buttons createSpeedButton makes, above all what a clicked
 * handler sees. Two buttons in a QButtonGroup exclude each other, a button made with the toggle
 * argument flips by itself, and one with neither never stays down. Handlers record the state at
 * the moment they run, so the tests catch a state that changes only afterwards.
 */
#include "toolkit/speed_button.h"

#include <QButtonGroup>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(SpeedButtonTest, AGroupButtonIsAlreadyDownWhenItsHandlerRuns)
{
    QWidget bar;
    QButtonGroup group;
    QToolButton* first = createSpeedButton(&bar, {"first", "First", 0, 0, 35, 29, {}, "1", &group});
    QToolButton* second = createSpeedButton(&bar, {"second", "Second", 40, 0, 35, 29, {}, "2", &group});
    first->setChecked(true);
    bar.show();

    std::vector<bool> seenDown;
    QObject::connect(second, &QToolButton::clicked, [&] { seenDown.push_back(second->isChecked() && !first->isChecked()); });
    QTest::mouseClick(second, Qt::LeftButton);
    // Clicking the button that is already down leaves it down, since the group keeps one checked,
    // yet its handler runs again; hence two entries.
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(seenDown, (std::vector<bool>{true, true}));
    EXPECT_EQ(second->toolTip(), "Second");
    EXPECT_EQ(second->geometry(), QRect(40, 0, 35, 29));
}

TEST(SpeedButtonTest, SettingTheDownStateFromCodeRunsNoHandler)
{
    QWidget bar;
    QButtonGroup group;
    QToolButton* first = createSpeedButton(&bar, {"first", "", 0, 0, 35, 29, {}, "1", &group});
    QToolButton* second = createSpeedButton(&bar, {"second", "", 40, 0, 35, 29, {}, "2", &group});
    int handlers = 0;
    QObject::connect(first, &QToolButton::clicked, [&] { ++handlers; });
    QObject::connect(second, &QToolButton::clicked, [&] { ++handlers; });
    // setChecked emits toggled but not clicked, so handlers connected to clicked stay silent even
    // as the group releases the other button.
    second->setChecked(true);
    first->setChecked(true);
    EXPECT_TRUE(first->isChecked());
    EXPECT_FALSE(second->isChecked());
    EXPECT_EQ(handlers, 0);
}

TEST(SpeedButtonTest, AToggleMayBeUpAndEachClickFlipsItBeforeTheHandler)
{
    QWidget bar;
    // No group and true as the last argument: such a button can be released by a second click,
    // which a group button cannot.
    QToolButton* toggle = createSpeedButton(&bar, {"toggle", "", 0, 0, 35, 29, {}, "Z", nullptr, true});
    bar.show();
    std::vector<bool> seen;
    QObject::connect(toggle, &QToolButton::clicked, [&] { seen.push_back(toggle->isChecked()); });
    QTest::mouseClick(toggle, Qt::LeftButton);
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(SpeedButtonTest, APlainButtonStaysUpThroughEveryClick)
{
    QWidget bar;
    // Group and toggle are left at their defaults, so the button has no lasting down state to
    // show.
    QToolButton* plain = createSpeedButton(&bar, {"plain", "", 0, 0, 35, 29, {}, "P"});
    bar.show();
    std::vector<bool> seenDown;
    QObject::connect(plain, &QToolButton::clicked, [&] { seenDown.push_back(plain->isChecked()); });
    QTest::mouseClick(plain, Qt::LeftButton);
    QTest::mouseClick(plain, Qt::LeftButton);
    EXPECT_EQ(seenDown, (std::vector<bool>{false, false}));
    EXPECT_FALSE(plain->isChecked());
}

} // namespace
