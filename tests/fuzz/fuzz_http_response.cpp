#include "tests/fuzz/fuzz_support.h"

#include "banner/http_client.h"
#include "tests/banner/recording_http_server.h"
#include "toolkit/app_error.h"

#include <string_view>

namespace {

// The input holds the server's replies to the requests for /0, /1, /2, ... in turn, split at
// this marker, so that a reply can redirect to the next one.
constexpr std::string_view nextReply = "=NEXT=";
constexpr int replyCount = 12;

} // namespace

// The client's whole reading of a server's answer, over a real connection on 127.0.0.1.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    RecordingHttpServer server;
    for (int i = 0; i < replyCount && !input.empty(); ++i) {
        const std::size_t end = input.find(nextReply);
        server.on("/" + std::to_string(i), {std::string(input.substr(0, end))});
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + nextReply.size());
    }
    // Short waits: a reply that redirects to an address nobody answers only costs time.
    HttpLimits limits;
    limits.timeout = std::chrono::milliseconds(200);
    limits.total = std::chrono::milliseconds(1000);
    limits.maxBodyBytes = 64 * 1024;
    try {
        httpGet(server.base() + "/0", limits);
    } catch (const AppError&) {
    }
    return 0;
}
