#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A blocking HTTP/1.0 GET that sends exactly the request the banner server expects. Failures
// throw AppError; nothing is logged.

struct HttpLimits {
    // No answer for this long, while connecting or between two reads, abandons the request.
    std::chrono::milliseconds timeout{30000};
    // A longer body fails rather than being kept cut short.
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    // The whole request, name look-up and redirects included, is abandoned after this long,
    // however steadily a slow server trickles its answer.
    std::chrono::milliseconds total{120000};
    // Once set, every wait of the request gives up at once.
    const std::atomic<bool>* stop = nullptr;
};

// What the client acts on in a response's status line and headers.
struct HttpResponseHead {
    int status = 0;
    std::optional<std::string> location;
    std::optional<std::size_t> contentLength;
};

// The bytes of the GET request for an http URL; any other URL fails.
std::string httpGetRequest(std::string_view url);

// The head of a response: the status line and the header lines, without the empty line that
// ends them. A malformed status line or Content-Length fails.
HttpResponseHead parseHttpResponseHead(std::string_view head);

// The body of the response to a GET of the URL, after following up to ten redirects. Fails on
// a status of 400 or more, on a time-out and on a body over the limit.
std::string httpGet(std::string_view url, const HttpLimits& limits = {});
