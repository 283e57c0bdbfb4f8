/*
 * Checks what the help and about commands open and how the about box behaves. Most tests run the
 * whole program with an opener double that records the links it is given, and two of them rebuild
 * the windows with other places first. Modal answers are registered before the command that opens
 * the box, since that command returns only once the box is closed. The last test builds the box
 * alone to check the layout of its link.
 */
#include "app/about_box.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class HelpAboutTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
    }
};

TEST_F(HelpAboutTest, HelpOpensThePageInTheProgramsFolderAsOneArgument)
{
    // The space in the folder's name is the point: a path split at spaces would reach the opener
    // as two arguments, not as one pair of brackets.
    ASSERT_TRUE(QDir(folder.path()).mkdir("my programs"));
    windows.reset();
    windows = std::make_unique<ProgramWindows>(ProgramPlaces{folder.filePath("my programs") + "/", folder.filePath("my programs/zvmap.htm"), "http://home.test",
                                                             "http://127.0.0.1:9", folder.filePath("config"),
                                                             linkOpenerDouble()});
    // The old form went away with the old windows, so the fixture's pointer must be set again
    // before start() or any click uses it.
    form = windows->Form1.get();
    start();
    clickButton(form->SpeedButton3);
    form->Contents1->trigger();
    // One entry comes from the button and one from the menu item; both must lead to the same page.
    EXPECT_EQ(openedLinks(2), QStringList({"[" + folder.filePath("my programs/zvmap.htm") + "]",
                                           "[" + folder.filePath("my programs/zvmap.htm") + "]"}));
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
}

TEST_F(HelpAboutTest, AMissingOpenerReportsNothing)
{
    windows.reset();
    // The opener's path names no file in the folder, so launching it cannot succeed.
    windows = std::make_unique<ProgramWindows>(ProgramPlaces{folder.path() + "/", folder.filePath("zvmap.htm"), "http://home.test", "http://127.0.0.1:9",
                                                             folder.filePath("config"), folder.filePath("no-such-opener")});
    form = windows->Form1.get();
    start();
    clickButton(form->SpeedButton3);
    // Lets events run for a moment, so that a failure reported late would still be recorded before
    // the check.
    QTest::qWait(50);
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
}

TEST_F(HelpAboutTest, TheAboutBoxShowsTheHomePageAndItsLinkOpensIt)
{
    Tfabout* about = windows->fabout.get();
    QString link;
    bool openAfterClicks = false;
    bool shownBlue = false;
    // The callback fills the locals by reference while the box is open; they are compared after
    // the trigger returns, when the box is closed.
    answerNextModal(
        [&](QWidget*) {
            link = about->Label3->text();
            const QImage shown = about->Label3->grab().toImage();
            // Looks for one pixel of pure blue and stops at the first. The mask drops the alpha
            // bits.
            for (int y = 0; y < shown.height() && !shownBlue; ++y)
                for (int x = 0; x < shown.width() && !shownBlue; ++x)
                    shownBlue = (shown.pixel(x, y) & 0xFFFFFF) == 0x0000FF;
            QTest::mouseClick(about->Label3, Qt::LeftButton);
            // The second click shows that the first left the box open and that each click opens
            // the link anew.
            QTest::mouseClick(about->Label3, Qt::LeftButton);
            openAfterClicks = about->isVisible();
            QTest::keyClick(about->BitBtn1, Qt::Key_Return);
        },
        [about](QWidget* modal) { return modal == about; });
    form->AboutArvelle1->trigger();
    EXPECT_EQ(link, "http://home.test");
    EXPECT_TRUE(shownBlue) << "the link is drawn in blue on the light page";
    EXPECT_TRUE(openAfterClicks);
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(openedLinks(2), QStringList({"[http://home.test]", "[http://home.test]"}));
}

TEST_F(HelpAboutTest, EscClosesTheAboutBoxWhenReleased)
{
    Tfabout* about = windows->fabout.get();
    bool openAfterPress = false;
    answerNextModal(
        [&](QWidget*) {
            // Only the press is sent here, so openAfterPress tells whether the box outlives it and
            // the repeated events below.
            QTest::keyPress(about, Qt::Key_Escape);
            // A held key repeats its press and release; the box waits for the real release.
            QKeyEvent repeatedRelease(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(about, &repeatedRelease);
            QKeyEvent repeatedPress(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(about, &repeatedPress);
            openAfterPress = about->isVisible();
            QTest::keyRelease(about, Qt::Key_Escape);
        },
        [about](QWidget* modal) { return modal == about; });
    form->AboutArvelle1->trigger();
    EXPECT_TRUE(openAfterPress);
    EXPECT_FALSE(about->isVisible());
    // A plain QDialog rejects on Esc; this box has to end as accepted.
    EXPECT_EQ(about->result(), QDialog::Accepted);
}

} // namespace

namespace {

TEST(AboutBoxTest, TheLinkShowsTheWholeAddressInsideTheBox)
{
    // A long and a short address, so the label has to fit its text and not one fixed width.
    for (const QString address : {"http://www.zelvorn.example", "http://a.test"}) {
        SCOPED_TRACE(address.toStdString());
        Tfabout about(address, "true");
        EXPECT_EQ(about.Label3->text(), address);
        EXPECT_GE(about.Label3->width(), about.Label3->sizeHint().width());
        // QRect::right() is the last column inside the rectangle, so the limit is width() - 1.
        EXPECT_LE(about.Label3->geometry().right(), about.width() - 1);
    }
}

} // namespace
