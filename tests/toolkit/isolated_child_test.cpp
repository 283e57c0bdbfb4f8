#include "tests/support/error_of.h"
#include "toolkit/app_error.h"
#include "toolkit/isolated_child.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

// The child a hostile file is read in: whatever the library does there, the editor gets the
// bytes or an error, within the time limit, and goes on.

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

class IsolatedChildFailure : public testing::TestWithParam<Outcome> {};

TEST_P(IsolatedChildFailure, BecomesAnErrorWithinTheTimeLimit)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(errorOf([] { decodeIsolated(GetParam().decode, limits, "Unreadable file"); }), GetParam().error);
    EXPECT_LT(std::chrono::steady_clock::now() - start, limits.time * sanitizerSlowdown + 1500ms);
}

INSTANTIATE_TEST_SUITE_P(
    Decoders, IsolatedChildFailure,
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

TEST(IsolatedChildTest, HandsBackWhatTheDecoderReturned)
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
TEST(IsolatedChildTest, KeepsAskingWhetherToWaitWhileALargeAnswerComesIn)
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
