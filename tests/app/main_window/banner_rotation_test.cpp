/*
 * Checks how the banner strip picks its picture and click address from the list in bancfg.dat.
 * Tests write the list and the GIFs into the temporary folder, then call the timer's handler
 * themselves instead of waiting for it. Entries that cannot be used must leave the built-in
 * banner, its destination and the running timer as they were. Other tests cover the timer's
 * intervals, its work behind a modal dialog and its end when the window closes.
 */
#include "app/about_box.h"
#include "banner/gif_animator.h"
#include "tests/support/gif_writer.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"

#include <QDir>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <unistd.h>

namespace {

class RotationTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
    }

    // Calls the handler directly, so a test can go through many ticks without waiting 10 or 25
    // seconds for each.
    void tick() { form->timbannerTimer(); }

    void expectBuiltInBanner()
    {
        EXPECT_EQ(probe().bannerFile(), "zvban2.gif");
        EXPECT_EQ(probe().bannerDest(), "http://home.test");
        EXPECT_EQ(form->ban->pictureSize(), QSize(468, 60));
    }
};

TEST_F(RotationTest, TheFirstTickComesAfterTenSecondsAndTheNextOnesEveryTwentyFive)
{
    EXPECT_TRUE(form->timbanner->isActive());
    // Intervals are in milliseconds. The first tick itself switches the timer from 10000 to 25000,
    // and later ticks leave it there.
    EXPECT_EQ(form->timbanner->interval(), 10000);
    tick();
    EXPECT_TRUE(form->timbanner->isActive());
    EXPECT_EQ(form->timbanner->interval(), 25000);
    tick();
    EXPECT_EQ(form->timbanner->interval(), 25000);
}

TEST_F(RotationTest, WithoutAListFileTheBuiltInBannerStaysAndTheClickLeadsToIt)
{
    tick();
    expectBuiltInBanner();
    // Both values are percent-encoded, the dot included: "." becomes %2E, ":" becomes %3A and "/"
    // becomes %2F.
    EXPECT_EQ(form->bannerRedirectAddress(),
              "http://127.0.0.1:9/sbanners/bredir.asp?source=zvmap&banner=zvban2%2Egif&dest=http%3A%2F%2Fhome%2Etest");
    QTest::mouseClick(form->ban, Qt::LeftButton, {}, form->ban->rect().center());
    EXPECT_EQ(openedLinks(1), QStringList({"[" + QString::fromStdString(form->bannerRedirectAddress()) + "]"}));
}

// Each line names a GIF that is there, but not as a plain file name in the program's folder:
// only the name can rule it out.
TEST_F(RotationTest, ListsThatOfferNothingUsableChangeNothing)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath("program/sub"));
    windows.reset();
    // The program's folder moves one level down, so that "../here.gif" names a file that exists
    // inside the temporary folder.
    windows = std::make_unique<ProgramWindows>(ProgramPlaces{folder.filePath("program") + "/", folder.filePath("program/zvmap.htm"), "http://home.test",
                                                             "http://127.0.0.1:9", folder.filePath("config"),
                                                             linkOpenerDouble()});
    form = windows->Form1.get();
    start();
    const QByteArray gif = QByteArray::fromStdString(tinyAnimatedGif({10, 10}));
    // These names are relative to the temporary folder, so "here.gif" lies beside the program's
    // folder and the others lie in or below it.
    for (const char* name : {"here.gif", "program/sub/here.gif", "program/a:b.gif", "program/a\\b.gif"})
        writeBytes(name, gif);
    for (const char* list : {"", "\r\n", "no separator\r\n", "../here.gif;http://x/a.gif;http://d\r\n",
                             "sub/here.gif;u;d\r\n", "a:b.gif;u;d\r\n", "a\\b.gif;u;d\r\n", "..;u;d\r\n", ".;u;d\r\n",
                             "missing.gif;http://x/m.gif;http://d\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(list)));
        // Each round overwrites the list, and the built-in banner is checked after each tick, so a
        // failure points at the one list in the trace.
        writeBytes("program/bancfg.dat", list);
        tick();
        expectBuiltInBanner();
        EXPECT_TRUE(form->timbanner->isActive());
    }
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
}

TEST_F(RotationTest, APictureWhoseNameIsNoUtf8IsShown)
{
    const std::string name = "c\xe9.gif";
    // The byte 0xE9 followed by a dot is not valid UTF-8, so the file is made through a byte
    // string instead of a QString.
    std::ofstream(form->places.bannerFolder.toStdString() + name, std::ios::binary) << tinyAnimatedGif({10, 10, 10});
    writeBytes("bancfg.dat", QByteArray::fromStdString(name + ";http://x/c.gif;http://d.test\r\n"));
    tick();
    EXPECT_EQ(probe().bannerFile(), name);
    EXPECT_EQ(form->ban->frameCount(), 3);
    // Qt cannot remove what it cannot name.
    ::unlink((form->places.bannerFolder.toStdString() + name).c_str());
}

TEST_F(RotationTest, AUsableLineWithItsPictureIsShownFromItsFirstFrameOnEveryTick)
{
    writeBytes("one.gif", QByteArray::fromStdString(tinyAnimatedGif({10, 10, 10})));
    writeBytes("bancfg.dat", "one.gif;http://x/one.gif;http://shop.test/a;b?c=1\r\n");
    tick();
    EXPECT_EQ(probe().bannerFile(), "one.gif");
    EXPECT_EQ(probe().bannerDest(), "http://shop.test/a;b?c=1");
    // The size tells the pictures apart: the built-in banner is 468 by 60, this one 1 by 1.
    EXPECT_EQ(form->ban->pictureSize(), QSize(1, 1));
    EXPECT_EQ(form->ban->frameCount(), 3);
    EXPECT_EQ(form->ban->frameIndex(), 0);
    EXPECT_TRUE(form->ban->animate());
    // Waits until the animation has left frame 0; otherwise the check after the next tick would
    // hold even if nothing had been restarted.
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->ban->frameIndex() != 0; }, 2000));
    tick();
    EXPECT_EQ(form->ban->frameIndex(), 0);
    EXPECT_EQ(form->bannerRedirectAddress(), "http://127.0.0.1:9/sbanners/bredir.asp?source=zvmap&banner=one%2Egif"
                                             "&dest=http%3A%2F%2Fshop%2Etest%2Fa%3Bb%3Fc%3D1");
}

TEST_F(RotationTest, APictureThatIsNoGifLeavesTheStripEmptyAndTheOldBannerInPlace)
{
    // The name and the file pass, but the content is no GIF. The strip then has no frames, while
    // the file name and destination stay those of the banner before.
    writeBytes("page.gif", "<html>404</html>");
    writeBytes("bancfg.dat", "page.gif;http://x/page.gif;http://d\r\n");
    tick();
    EXPECT_EQ(probe().bannerFile(), "zvban2.gif");
    EXPECT_EQ(probe().bannerDest(), "http://home.test");
    EXPECT_FALSE(form->ban->animate());
    EXPECT_EQ(form->ban->frameCount(), 0);
    EXPECT_TRUE(form->timbanner->isActive());
}

TEST_F(RotationTest, AFolderNamedLikeTheBannerDoesNotCount)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("dir.gif"));
    writeBytes("bancfg.dat", "dir.gif;http://x/d.gif;http://d\r\n");
    tick();
    expectBuiltInBanner();
}

TEST_F(RotationTest, TicksGoOnWhileAModalDialogIsOpen)
{
    writeBytes("one.gif", QByteArray::fromStdString(tinyAnimatedGif({10, 10})));
    writeBytes("bancfg.dat", "one.gif;u;http://d\r\n");
    Tfabout* about = windows->fabout.get();
    std::string shownWhileOpen;
    answerNextModal(
        [&](QWidget*) {
            // A timer of 1 ms fires while qWaitFor runs events inside the open dialog, which shows
            // that the modal loop does not hold ticks back.
            form->timbanner->start(1);
            if (QTest::qWaitFor([this] { return probe().bannerFile() == "one.gif"; }, 2000))
                shownWhileOpen = probe().bannerFile();
            // Closes the box whether or not the banner came, so the click handler below returns.
            // In the second case shownWhileOpen stays empty and the check fails.
            about->accept();
        },
        [about](QWidget* modal) { return modal == about; });
    form->AboutArvelle1Click();
    EXPECT_EQ(shownWhileOpen, "one.gif");
}

TEST_F(RotationTest, NoTickRunsAfterTheWindowClosed)
{
    form->close();
    EXPECT_FALSE(form->timbanner->isActive());
}

} // namespace
