// thbanner, the banner feed thread (unit ubanner).
#pragma once

#include "banner/http_client.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

// The tag the banner server knows this program by.
inline constexpr const char* bannerSourceTag = "zvmap";

// A run of the feed on a thread of its own. Stopping it makes every wait of the feed give up
// at once, and nothing more is written after that.
class BannerFeedRun {
public:
    void stop() { stopRequested_ = true; }
    // Stops the run and waits for its thread to end, at most for the time given; true when
    // the thread has ended.
    bool stopAndWait(std::chrono::milliseconds longest);

    const std::atomic<bool>& stopRequested() const { return stopRequested_; }
    void finished();

private:
    std::atomic<bool> stopRequested_ = false;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
};

// The banner feed: once per run, fetches the banner list and every picture that is not yet in
// the folder, then saves the list there for the rotation.
class thbanner {
public:
    std::string folder;     // ends with "/"
    std::string sourceTag;
    std::string serverBase; // scheme and host, no trailing "/"
    HttpLimits limits;

    // Runs the feed's Execute on a thread of its own; the thread owns the feed, so the caller
    // may go away at once. Null when no thread could be started.
    static std::shared_ptr<BannerFeedRun> start(thbanner feed);

    // The first failure ends the download silently; what was written before it stays.
    void Execute() const noexcept;

private:
    // Whether the run was stopped; then nothing more is written.
    bool stopped() const { return limits.stop && limits.stop->load(); }
};
