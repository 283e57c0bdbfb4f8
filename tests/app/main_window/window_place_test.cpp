/*
 * Checks that window size and lower pane height carry over from one run of the program to the next
 * through the settings store. A second set of windows built on the same config path plays the next
 * run while the first still exists. One test closes the first window before that; the other writes
 * unreadable values to the store instead.
 */
#include "app/settings_store.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"
#include "toolkit/pane_splitter.h"

#include <QTest>

namespace {

class WindowPlaceTest : public ProgramTest {
protected:
    // The program started again with the same settings store.
    std::unique_ptr<ProgramWindows> nextRun()
    {
        auto next = std::make_unique<ProgramWindows>(ProgramPlaces{folder.path() + "/", folder.filePath("zvmap.htm"),
                                                                   "http://home.test", "http://127.0.0.1:9",
                                                                   folder.filePath("config"), linkOpenerDouble()});
        next->Form1->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(next->Form1.get()));
        return next;
    }
};

TEST_F(WindowPlaceTest, TheNextRunOpensWhereAndAsLargeAsTheLastOneClosed)
{
    start();
    const QSize firstSize = form->size();
    const int firstLowerPane = form->Splitter1->sizes().value(1);
    form->resize(760, 540);
    form->Splitter1->dragLowerPaneTo(170);
    // The new pane height may take effect only once events are processed, so it is awaited before
    // closing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Splitter1->sizes().value(1) == 170; }, 2000));
    form->close();

    const std::unique_ptr<ProgramWindows> next = nextRun();
    TForm1& again = *next->Form1;
    EXPECT_EQ(again.size(), QSize(760, 540));
    EXPECT_TRUE(QTest::qWaitFor([&] { return again.Splitter1->sizes().value(1) == 170; }, 2000))
        << again.Splitter1->sizes().value(1);
    // Had the default layout already matched these values, the checks above would prove nothing.
    EXPECT_NE(firstSize, QSize(760, 540));
    EXPECT_NE(firstLowerPane, 170);
}

TEST_F(WindowPlaceTest, AStoredPlaceThatCannotBeReadKeepsTheWindowsOwnLayout)
{
    start();
    const QSize firstSize = form->size();
    const int firstLowerPane = form->Splitter1->sizes().value(1);
    // The first window stays open, so no closing follows that could replace these values.
    SettingsStore(folder.filePath("config")).write({{"Editor/WindowGeometry", "not a geometry"}, {"Editor/LowerPane", "x"}});

    const std::unique_ptr<ProgramWindows> next = nextRun();
    EXPECT_EQ(next->Form1->size(), firstSize);
    EXPECT_EQ(next->Form1->Splitter1->sizes().value(1), firstLowerPane);
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
}

} // namespace
