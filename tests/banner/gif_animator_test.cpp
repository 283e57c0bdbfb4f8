#include "banner/gif_animator.h"
#include "tests/support/gif_writer.h"
#include "toolkit/app_error.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString writeFile(const QTemporaryDir& dir, const char* name, const std::string& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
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
