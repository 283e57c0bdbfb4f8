/*
 * Runs workAside without a DecodeWaiting, with one that keeps waiting and with one that gives up.
 * The waiting is never passed in: it counts for as long as its object lives, so each test creates
 * it in the scope where it should apply. Thread ids show where the work ran, and promises hold the
 * work back or report its end.
 */
#include "tests/support/error_of.h"
#include "toolkit/app_error.h"
#include "toolkit/aside_work.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

// Work done aside while the editor waits: what it returns or throws comes back, and a Cancel
// is answered at once, whatever the work is doing.

namespace {

using namespace std::chrono_literals;

TEST(AsideWorkTest, WithoutAWaitingTheWorkRunsOnThisThread)
{
    const std::thread::id here = std::this_thread::get_id();
    EXPECT_EQ(workAside<std::thread::id>([] { return std::this_thread::get_id(); }), here);
}

TEST(AsideWorkTest, WhileWaitingTheWorkRunsElsewhereAndItsResultOrErrorComesBack)
{
    int asked = 0;
    const DecodeWaiting waiting([&asked] {
        ++asked;
        return true;
    });
    const std::thread::id here = std::this_thread::get_id();
    EXPECT_NE(workAside<std::thread::id>([] {
                  // Long enough for the waiting to be asked at least once before the result is
                  // there.
                  std::this_thread::sleep_for(50ms);
                  return std::this_thread::get_id();
              }),
              here);
    EXPECT_GT(asked, 0) << "the waiting is asked while the work runs";
    EXPECT_EQ(errorOf([] { workAside<int>([]() -> int { throw AppError("Stream read error"); }); }),
              "Stream read error");
}

TEST(AsideWorkTest, ACancelIsAnsweredAtOnceAndTheWorkEndsUnseen)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> ended;
    std::future<void> workEnded = ended.get_future();
    int asked = 0;
    {
        // The first two questions answer true; the third counts 3 < 3 and cancels.
        const DecodeWaiting waiting([&asked] { return ++asked < 3; });
        const auto start = std::chrono::steady_clock::now();
        // The cancelled work outlives this call and still uses ended by reference, so the test
        // must not return before the work has.
        EXPECT_THROW(workAside<std::string>([released, &ended] {
                         released.wait();
                         ended.set_value();
                         return std::string("never seen");
                     }),
                     DecodeCancelled);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    }
    EXPECT_EQ(workEnded.wait_for(0s), std::future_status::timeout) << "the work was still running";
    release.set_value();
    EXPECT_EQ(workEnded.wait_for(10s), std::future_status::ready);
    // The future is ready as soon as set_value runs, a little before the work itself has returned.
    QThreadPool::globalInstance()->waitForDone();
}

} // namespace
