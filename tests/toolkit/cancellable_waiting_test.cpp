#include "toolkit/cancellable_waiting.h"

#include <gtest/gtest.h>

#include <thread>

// The waiting in place is the innermost one of this thread; another thread has its own.

namespace {

TEST(CancellableWaitingTest, TheInnermostWaitingCountsUntilItEnds)
{
    EXPECT_EQ(DecodeWaiting::current(), nullptr);
    const DecodeWaiting outer([] { return true; });
    {
        const DecodeWaiting inner([] { return false; });
        EXPECT_EQ(DecodeWaiting::current(), &inner);
        EXPECT_FALSE(DecodeWaiting::current()->keepWaiting());
    }
    EXPECT_EQ(DecodeWaiting::current(), &outer);
    EXPECT_TRUE(DecodeWaiting::current()->keepWaiting());
}

TEST(CancellableWaitingTest, AnotherThreadWaitsOnItsOwn)
{
    const DecodeWaiting waiting([] { return true; });
    const DecodeWaiting* seenThere = &waiting;
    std::thread([&seenThere] { seenThere = DecodeWaiting::current(); }).join();
    EXPECT_EQ(seenThere, nullptr);
}

} // namespace
