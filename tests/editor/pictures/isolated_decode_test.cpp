#include "editor/pictures/isolated_decode.h"
#include "tests/support/error_of.h"
#include "toolkit/app_error.h"

#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

// The child a metafile is decoded in: whatever the decoder does there, the editor gets the bytes
// or an error, within the time limit, and goes on.

namespace {

using namespace std::chrono_literals;

constexpr IsolationLimits limits{500ms, std::size_t(64) << 20};

struct Outcome {
    const char* name;
    std::function<std::string()> decode;
    std::string error;
};

void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << outcome.name;
}

class IsolatedDecodeFailure : public testing::TestWithParam<Outcome> {};

TEST_P(IsolatedDecodeFailure, BecomesAnErrorWithinTheTimeLimit)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(errorOf([] { decodeIsolated(GetParam().decode, limits, "Unreadable file"); }), GetParam().error);
    EXPECT_LT(std::chrono::steady_clock::now() - start, limits.time * sanitizerSlowdown + 1500ms);
}

INSTANTIATE_TEST_SUITE_P(
    Decoders, IsolatedDecodeFailure,
    testing::Values(
        Outcome{"Refuses", [] () -> std::string { throw AppError("The picture is too large"); },
                "The picture is too large"},
        Outcome{"Crashes", [] { std::raise(SIGSEGV); return std::string(); }, "Unreadable file"},
        Outcome{"Aborts", [] () -> std::string { std::abort(); }, "Unreadable file"},
        Outcome{"NeverEnds", [] { for (;;) std::this_thread::sleep_for(1s); return std::string(); }, "Unreadable file"},
        Outcome{"WantsMoreMemoryThanAllowed",
                [] {
                    std::vector<char> block(std::size_t(1) << 30, 'x');
                    return std::string(1, block.back());
                },
                "Unreadable file"},
        Outcome{"ThrowsSomethingElse", [] () -> std::string { throw std::bad_alloc(); }, "Unreadable file"}),
    [](const testing::TestParamInfo<Outcome>& info) { return info.param.name; });

// Qt shares the scaling of a large picture out among its thread pool; once the editor's own
// scaling has started the pool's threads, a child's scaling must still finish.
TEST(IsolatedDecodeTest, QtsThreadPoolWorksInTheChildAfterTheEditorUsedIt)
{
    const auto convert = [] {
        QImage picture(2000, 1500, QImage::Format_RGB32);
        picture.fill(Qt::red);
        return picture.scaled(1000, 750, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(999, 749);
    };
    ASSERT_EQ(convert(), qRgb(255, 0, 0));
    EXPECT_EQ(decodeIsolated([&convert] { return std::to_string(convert()); }, limits, "Unreadable file"),
              std::to_string(qRgb(255, 0, 0)));
}

TEST(IsolatedDecodeTest, HandsBackWhatTheDecoderReturned)
{
    std::string large(3 << 20, '\0');
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 7);
    EXPECT_EQ(decodeIsolated([&large] { return large; }, limits, "Unreadable file"), large);
    EXPECT_EQ(decodeIsolated([] { return std::string(); }, limits, "Unreadable file"), "");
}

} // namespace

// A large answer takes a while to come through the pipe; the window is asked whether to go on
// all the while, as when the child is still at work, so that it paints and its Cancel counts,
// and is back soon after the last time it was asked.
TEST(IsolatedDecodeTest, KeepsAskingWhetherToWaitWhileALargeAnswerComesIn)
{
    const std::size_t size = std::size_t(256) << 20;
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastAsk{};
    Clock::duration longestBetweenAsks{};
    const DecodeWaiting waiting([&] {
        const Clock::time_point now = Clock::now();
        if (lastAsk != Clock::time_point{})
            longestBetweenAsks = std::max(longestBetweenAsks, now - lastAsk);
        lastAsk = now;
        return true;
    });
    const std::string answer = decodeIsolated([size] { return std::string(size, 'x'); },
                                              {std::chrono::minutes(1), std::size_t(2) << 30}, "Unreadable file");
    longestBetweenAsks = std::max(longestBetweenAsks, Clock::now() - lastAsk);
    EXPECT_EQ(answer.size(), size);
    EXPECT_LT(longestBetweenAsks, 100ms * sanitizerSlowdown);
}
