#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>

// Long work the user may give up waiting for: a child process at work, or work done aside on
// another thread. The one waiting says, a few times a second, whether to go on.

// How long the editor waits at a time before it asks whether to go on: short, so that its
// window answers about as fast as a screen is drawn.
inline constexpr std::chrono::milliseconds waitingSlice{10};

// The user gave up waiting: nothing of the work may be used.
class DecodeCancelled : public std::runtime_error {
public:
    DecodeCancelled() : std::runtime_error("The wait was cancelled") {}
};

// For its lifetime, the work this thread waits for asks keepWaiting, a few times a second,
// whether to go on: the caller may keep its window painting meanwhile, and offer a Cancel.
class DecodeWaiting {
public:
    explicit DecodeWaiting(std::function<bool()> keepWaiting);
    ~DecodeWaiting();
    DecodeWaiting(const DecodeWaiting&) = delete;
    DecodeWaiting& operator=(const DecodeWaiting&) = delete;

    // The one in place on this thread, if any.
    static const DecodeWaiting* current();
    bool keepWaiting() const { return keepWaiting_(); }

private:
    std::function<bool()> keepWaiting_;
    const DecodeWaiting* outer_;
};
