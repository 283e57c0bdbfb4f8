#include "toolkit/isolated_child.h"

#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;

// Qt shares the scaling of a large picture out among its thread pool; once the editor's own
// scaling has started the pool's threads, a child's scaling must still finish.
TEST(PictureInChildTest, QtsThreadPoolWorksInTheChildAfterTheEditorUsedIt)
{
    const auto convert = [] {
        QImage picture(2000, 1500, QImage::Format_RGB32);
        picture.fill(Qt::red);
        return picture.scaled(1000, 750, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(999, 749);
    };
    ASSERT_EQ(convert(), qRgb(255, 0, 0));
    // A child left waiting for threads it does not have would wait forever: the limit only has
    // to be far beyond a scaling's time, also in a process that ran many tests before.
    EXPECT_EQ(decodeIsolated([&convert] { return std::to_string(convert()); }, {5s, std::size_t(64) << 20},
                             "Unreadable file"),
              std::to_string(qRgb(255, 0, 0)));
}

} // namespace
