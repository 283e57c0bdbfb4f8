// thbanner, the banner feed thread (unit ubanner).
#pragma once

#include "banner/http_client.h"

#include <string>

// The tag the banner server knows this program by.
inline constexpr const char* bannerSourceTag = "zvmap";

// The banner feed: once per run, fetches the banner list and every picture that is not yet in
// the folder, then saves the list there for the rotation.
class thbanner {
public:
    std::string folder;     // ends with "/"
    std::string sourceTag;
    std::string serverBase; // scheme and host, no trailing "/"
    HttpLimits limits;

    // Runs the feed's Execute on a thread of its own that nothing waits for; the thread owns
    // the feed, so the caller may go away at once.
    static void start(thbanner feed);

    // The first failure ends the download silently; what was written before it stays.
    void Execute() const noexcept;
};
