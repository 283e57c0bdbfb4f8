/*
 * Loads small GIF files written to a temporary folder into a GifAnimator and checks frame delays,
 * stepping, and what remains after a failed load. Stepping runs on the event loop, so those tests
 * wait with QTest::qWaitFor, which keeps processing events while it polls the frame index. The
 * failure tests load a good picture first, since otherwise a kept picture and an emptied control
 * could not be told apart.
 */
#include "banner/gif_animator.h"
#include "tests/support/gif_writer.h"
#include "toolkit/app_error.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The size is passed along because GIF data holds NUL bytes. The local QFile closes on return, so
// the bytes are on disk before the caller loads the path.
std::string writeFile(const QTemporaryDir& dir, const char* name, const std::string& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path.toStdString();
}

// A GIF counts delays in hundredths of a second: 2 is 20 ms and rises to 50, 20 is 200 ms and
// stays, 2000 is 20000 ms and drops to 10000.
TEST(GifAnimatorTest, HoldsEachDelayBetween50And10000Milliseconds)
{
    QTemporaryDir dir;
    GifAnimator ban(nullptr);
    ban.loadFromFile(writeFile(dir, "a.gif", tinyAnimatedGif({2, 20, 2000})));
    ASSERT_EQ(ban.frameCount(), 3);
    EXPECT_EQ(ban.frameDelay(0), 50);
    EXPECT_EQ(ban.frameDelay(1), 200);
    EXPECT_EQ(ban.frameDelay(2), 10000);
}

TEST(GifAnimatorTest, StepsThroughTheFramesWhileAnimationIsOn)
{
    QTemporaryDir dir;
    GifAnimator ban(nullptr);
    ban.loadFromFile(writeFile(dir, "a.gif", tinyAnimatedGif({5, 5})));
    ban.setAnimate(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ban.frameIndex() == 1; }, 1000));
    ban.setAnimate(false);
    // Animation is switched off first, or a late step could move the index again after this reset.
    // The wait below spans six delays of 50 ms.
    ban.setFrameIndex(0);
    // Watched all along: a step and a step back would both fall inside a single wait.
    EXPECT_FALSE(QTest::qWaitFor([&] { return ban.frameIndex() != 0; }, 300));
}

// A failed open leaves the two loaded frames alone, unlike a file that opens but cannot be
// decoded, which empties the control in the next test.
TEST(GifAnimatorTest, AFileThatCannotBeOpenedKeepsThePicture)
{
    QTemporaryDir dir;
    GifAnimator ban(nullptr);
    ban.loadFromFile(writeFile(dir, "a.gif", tinyAnimatedGif({5, 5})));
    EXPECT_THROW(ban.loadFromFile(dir.filePath("missing.gif").toStdString()), AppError);
    EXPECT_EQ(ban.frameCount(), 2);
}

TEST(GifAnimatorTest, AFileThatIsNoGifLeavesTheControlEmpty)
{
    QTemporaryDir dir;
    GifAnimator ban(nullptr);
    ban.loadFromFile(writeFile(dir, "a.gif", tinyAnimatedGif({5, 5})));
    EXPECT_THROW(ban.loadFromFile(writeFile(dir, "b.gif", "<html>not found</html>")), AppError);
    EXPECT_EQ(ban.frameCount(), 0);
}

// A few hundred bytes can declare a screen of millions of pixels, or thousands of frames:
// such a file is refused before anything is decoded, and costs no more than a bad file.
TEST(GifAnimatorTest, AGifFarBeyondABannerIsRefusedUnreadAndLeavesTheControlEmpty)
{
    struct Case {
        const char* what;
        GifDescription gif;
    };
    const std::vector<GifColorType> colours{{0, 0, 0}, {255, 255, 255}};
    std::vector<GifFrame> manyFrames(1001, plainFrame(1, 1, 0));
    // Each case is excessive in its own way: the first would need 4000 x 4000 x 40, or 640
    // million, pixels if every frame were drawn at full screen size, yet its frames are 1 x 1.
    const Case cases[] = {
        {"a huge screen of tiny frames", {4000, 4000, colours, std::vector<GifFrame>(40, plainFrame(1, 1, 1))}},
        {"a screen far wider than a banner", {30000, 60, colours, {plainFrame(1, 1, 1)}}},
        {"a frame larger than its screen", {10, 10, colours, {plainFrame(3000, 10, 1)}}},
        {"more frames than any banner", {1, 1, colours, manyFrames}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        GifAnimator ban(nullptr);
        ban.loadFromFile(writeFile(dir, "a.gif", tinyAnimatedGif({5, 5})));
        const std::string hostile = makeGif(c.gif);
        EXPECT_THROW(ban.loadFromFile(writeFile(dir, "b.gif", hostile)), AppError);
        EXPECT_EQ(ban.frameCount(), 0);
        // A default QSize is -1 by -1, so this asks for no size at all rather than 0 by 0.
        EXPECT_EQ(ban.pictureSize(), QSize());
    }
}

TEST(GifAnimatorTest, AGifCutShortPlaysTheFramesBeforeTheCut)
{
    QTemporaryDir dir;
    GifAnimator ban(nullptr);
    const std::string whole = tinyAnimatedGif({5, 5, 5});
    // Cut inside the last frame's pixels: its descriptor is there, its data is not.
    ban.loadFromFile(writeFile(dir, "a.gif", whole.substr(0, whole.size() - 4)));
    // Whether the damaged third frame counts is left open; the two complete ones must be there.
    EXPECT_GE(ban.frameCount(), 2);
    ban.setAnimate(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ban.frameIndex() == 1; }, 1000));
    // Returning to 0 shows that playback wraps round instead of sticking at the cut.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ban.frameIndex() == 0; }, 1000));
}

} // namespace
