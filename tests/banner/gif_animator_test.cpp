#include "banner/gif_animator.h"
#include "toolkit/app_error.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A 1 x 1 GIF with one frame per delay (in hundredths of a second).
QByteArray tinyAnimatedGif(std::initializer_list<int> delays)
{
    QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13);
    gif.append("\x00\x00\x00\xff\xff\xff", 6);
    for (int delay : delays) {
        gif.append("\x21\xf9\x04\x00", 4);
        gif.append(char(delay & 0xFF));
        gif.append(char((delay >> 8) & 0xFF));
        gif.append("\x00\x00", 2);
        gif.append("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
        gif.append("\x02\x02\x44\x01\x00", 5);
    }
    gif.append('\x3b');
    return gif;
}

QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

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
    ban.setFrameIndex(0);
    QTest::qWait(150);
    EXPECT_EQ(ban.frameIndex(), 0);
}

TEST(GifAnimatorTest, AFileThatCannotBeOpenedKeepsThePicture)
{
    QTemporaryDir dir;
    GifAnimator ban(nullptr);
    ban.loadFromFile(writeFile(dir, "a.gif", tinyAnimatedGif({5, 5})));
    EXPECT_THROW(ban.loadFromFile(dir.filePath("missing.gif")), AppError);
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

} // namespace
