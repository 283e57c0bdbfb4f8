/*
 * Checks the HTTP client in three layers: the request bytes built from a URL, the parsing of a
 * response head, and whole GETs against a RecordingHttpServer on 127.0.0.1. The first two need no
 * network. A GET test scripts its reply with on() before calling httpGet, since an unscripted
 * target answers 404, and then compares the body, the failure text from errorOf or the requests
 * the server recorded.
 */
#include "banner/http_client.h"
#include "tests/banner/recording_http_server.h"
#include "tests/support/error_of.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

// The header order and spelling are part of the expectation, as requests are compared byte for
// byte. The Authorization line is left out entirely when no value is given.
std::string requestBytes(const std::string& requestLine, const std::string& host, const std::string& authorization = "")
{
    return requestLine + "\r\n"
        + "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
        + "User-Agent: Mozilla/3.0 (compatible)\r\n"
        + "Host: " + host + "\r\n"
        + (authorization.empty() ? "" : "Authorization: Basic " + authorization + "\r\n")
        + "\r\n";
}

TEST(HttpRequestTest, SendsTheTargetAsTheUrlGivesIt)
{
    // Escapes already in the URL are kept in their own spelling and dot segments are not resolved.
    // A space, a control character or a byte above ASCII is escaped, so \xE9 becomes %E9, and a
    // fragment is dropped. Port 80 disappears from the Host header while 8080 stays. A user
    // without a password still gets an Authorization line, but an empty user gets none.
    const struct {
        std::string url;
        std::string requestLine;
        std::string host;
        std::string authorization;
    } cases[] = {
        {"http://banners.example/sbanners/getbanners.asp?src=zvmap", "GET /sbanners/getbanners.asp?src=zvmap HTTP/1.0",
         "banners.example", ""},
        {"http://h", "GET / HTTP/1.0", "h", ""},
        {"http://h?x=1", "GET /?x=1 HTTP/1.0", "h", ""},
        {"http://h/a/../b/#top", "GET /a/../b/ HTTP/1.0", "h", ""},
        {"http://h/%41%7e%zz{}|^\"<>\\[]?q=%2f&r=1+2", "GET /%41%7e%zz{}|^\"<>\\[]?q=%2f&r=1+2 HTTP/1.0", "h", ""},
        {"http://h/a b?c d", "GET /a%20b?c%20d HTTP/1.0", "h", ""},
        {"http://h/caf\xE9\t\x7F", "GET /caf%E9%09%7F HTTP/1.0", "h", ""},
        {"HTTP://H.Example:8080/x", "GET /x HTTP/1.0", "h.example:8080", ""},
        {"http://h:80/x", "GET /x HTTP/1.0", "h", ""},
        {"http://[::1]:81/x", "GET /x HTTP/1.0", "[::1]:81", ""},
        {"http://user:pa%3Ass@h/x", "GET /x HTTP/1.0", "h", "dXNlcjpwYTpzcw=="},
        {"http://user@h:81/", "GET / HTTP/1.0", "h:81", "dXNlcjo="},
        {"http://:secret@h/", "GET / HTTP/1.0", "h", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(httpGetRequest(c.url), requestBytes(c.requestLine, c.host, c.authorization)) << c.url;
}

// The failure quotes the URL as it was passed in. Besides other schemes, this covers an empty
// host, a space in the host and port 99999, which is beyond the largest port, 65535.
TEST(HttpRequestTest, OnlyHttpAddressesWithAHostCanBeRequested)
{
    for (const std::string url : {"", "ftp://h/x", "https://h/x", "mailto:a@h", "/relative", "h/x", "http:///x",
                                  "http:x", "http://h:99999/", "http://a b/"})
        EXPECT_EQ(errorOf([&] { httpGetRequest(url); }), "Not an http address: " + url);
}

TEST(HttpResponseHeadTest, ReadsTheStatusAndTheHeadersInAnyCase)
{
    // The optionals tell a missing header from a present one: no Content-Length is an empty
    // optional, while "Content-Length: 0" is 0. Where Location appears twice the first one counts,
    // and a repeated Content-Length is accepted as long as both values agree. Blanks around a
    // value are trimmed, bare LF line ends work, and a line without a colon is passed over.
    const struct {
        std::string head;
        int status;
        std::optional<std::string> location;
        std::optional<std::size_t> contentLength;
    } cases[] = {
        {"HTTP/1.0 200 OK", 200, {}, {}},
        {"HTTP/1.1 404", 404, {}, {}},
        {"HTTP/1.0  302 Moved  For Now", 302, {}, {}},
        {"HTTP/1.0 302 Found\r\nlocation:  /next?a=1 \r\nLOCATION: /second", 302, "/next?a=1", {}},
        {"HTTP/1.0 200 OK\ncontent-LENGTH:\t12\nX-Other: 5", 200, {}, 12},
        {"HTTP/1.0 200 OK\r\nContent-Length: 5\r\nContent-Length: 5\r\nno colon here", 200, {}, 5},
        {"HTTP/1.0 200 OK\r\nContent-Length: 0", 200, {}, 0},
    };
    for (const auto& c : cases) {
        const HttpResponseHead head = parseHttpResponseHead(c.head);
        EXPECT_EQ(head.status, c.status) << c.head;
        EXPECT_EQ(head.location, c.location) << c.head;
        EXPECT_EQ(head.contentLength, c.contentLength) << c.head;
    }
}

TEST(HttpResponseHeadTest, AMalformedStatusLineOrLengthFails)
{
    // The status must be exactly three digits followed by a blank or the end, so 20, 2000 and
    // 200OK all fail. "HTTP" is matched in capitals, although header names are not case-sensitive.
    // A length too big for its type is an error instead of wrapping round, and so are two lengths
    // that differ.
    const struct {
        std::string head;
        std::string failure;
    } cases[] = {
        {"", "Malformed response status line"},
        {"<html>", "Malformed response status line"},
        {"HTTP/1.0", "Malformed response status line"},
        {"HTTP/1.0 ", "Malformed response status line"},
        {"HTTP/1.0 20 OK", "Malformed response status line"},
        {"HTTP/1.0 2000", "Malformed response status line"},
        {"HTTP/1.0 200OK", "Malformed response status line"},
        {"HTTP/1.0 -20 OK", "Malformed response status line"},
        {"HTTP/x.0 200 OK", "Malformed response status line"},
        {"HTTP/1 200 OK", "Malformed response status line"},
        {"ICY 200 OK", "Malformed response status line"},
        {"http/1.0 200 OK", "Malformed response status line"},
        {"HTTP/1.0 200 OK\r\nContent-Length: -1", "Malformed Content-Length"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 1x", "Malformed Content-Length"},
        {"HTTP/1.0 200 OK\r\nContent-Length:", "Malformed Content-Length"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999999", "Malformed Content-Length"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 3\r\nContent-Length: 4", "Conflicting Content-Length"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { parseHttpResponseHead(c.head); }), c.failure) << c.head;
}

// GoogleTest builds a new fixture for each test, so the server, its scripted replies and its
// recorded requests start fresh, and the server's destructor stops its thread when the test ends.
class HttpGetTest : public testing::Test {
protected:
    // Serves each response at a path of its own and returns the GET's result or failure.
    std::string get(const std::string& response, const HttpLimits& limits = {})
    {
        const std::string path = "/case" + std::to_string(++count);
        // Only the bytes are set, so the server closes the connection after sending them. That
        // close is what ends a body without a Content-Length.
        server.on(path, {response});
        std::string result;
        // The "body " prefix keeps an empty body visible and stops a body from passing for a
        // failure text. A result of "no error" means that httpGet returned normally.
        const std::string failure = errorOf([&] { result = "body " + httpGet(server.base() + path, limits); });
        return failure == "no error" ? result : failure;
    }

    RecordingHttpServer server;
    int count = 0;
};

TEST_F(HttpGetTest, SendsTheRequestBytesAndReturnsTheBody)
{
    for (const std::string path : {"/x", "/sbanners/getbanners.asp?src=zvmap", "/a%20b?c=d"}) {
        server.on(path, {RecordingHttpServer::response("200 OK", "picture " + path)});
        // Both URLs reach the same server and target; the second adds a user and password, so its
        // request carries an Authorization line as well.
        for (const std::string& url : {server.base() + path, "http://user:pw@127.0.0.1:" + std::to_string(server.port()) + path}) {
            EXPECT_EQ(httpGet(url), "picture " + path);
            // The server records a request before it replies, so once httpGet has returned the
            // last entry is the one just made. The expected bytes come from httpGetRequest, which
            // the tests above hold to literal text.
            EXPECT_EQ(server.requests().back(), httpGetRequest(url));
        }
    }
}

TEST_F(HttpGetTest, ReadsTheBodyByItsLengthOrToTheClose)
{
    // A declared length cuts the body, so 3 turns "hello" into "hel", and fewer bytes than
    // declared are an error. Without a length the body runs to the close and may hold NUL bytes.
    // Statuses from 400 fail, but 399, 300 without a Location and even 304 with one are returned
    // as ordinary answers.
    const struct {
        std::string response;
        std::string result;
    } cases[] = {
        {"HTTP/1.0 200 OK\r\n\r\nhello\r\nworld", "body hello\r\nworld"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 3\r\n\r\nhello", "body hel"},
        {"HTTP/1.1 200 OK\ncontent-length: 5\n\nhello", "body hello"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n", "body "},
        {"HTTP/1.0 200 OK\r\n\r\n\0\xFF\r\n"s, "body \0\xFF\r\n"s},
        {"HTTP/1.0 204 No Content\r\n\r\n", "body "},
        {"HTTP/1.0 399 Odd\r\n\r\nx", "body x"},
        {"HTTP/1.0 300 Multiple Choices\r\n\r\nchoose", "body choose"},
        {"HTTP/1.0 304 Not Modified\r\nLocation: /elsewhere\r\n\r\n", "body "},
        {"HTTP/1.0 400 Bad Request\r\n\r\n", "The server answered 400"},
        {"HTTP/1.0 404 Not Found\r\nContent-Length: 7\r\n\r\nmissing", "The server answered 404"},
        {"HTTP/1.0 500 Oops\r\n\r\n", "The server answered 500"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nshort", "The response ended early"},
        {"HTTP/1.0 200 OK\r\n", "The response ended early"},
        {"", "The response ended early"},
        {"garbage\r\n\r\n", "Malformed response status line"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(get(c.response), c.result) << testing::PrintToString(c.response);
}

TEST_F(HttpGetTest, ABodyOverTheLimitFails)
{
    // The first value is the longest silence allowed, the second the largest body in bytes. The
    // limit is inclusive: 1000 bytes pass and 1001 fail, whether or not the length is declared.
    const HttpLimits limits{1s, 1000};
    const std::string full(1000, 'x');
    const std::string over(1001, 'x');
    EXPECT_EQ(get("HTTP/1.0 200 OK\r\n\r\n" + full, limits), "body " + full);
    EXPECT_EQ(get("HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n" + full, limits), "body " + full);
    EXPECT_EQ(get("HTTP/1.0 200 OK\r\n\r\n" + over, limits), "The response is too large");
    EXPECT_EQ(get("HTTP/1.0 200 OK\r\nContent-Length: 1001\r\n\r\n" + over, limits), "The response is too large");
    EXPECT_EQ(get("HTTP/1.0 200 OK\r\n\r\n" + std::string(300000, 'x'), limits), "The response is too large");
}

TEST_F(HttpGetTest, SilenceForTheWholeTimeOutFails)
{
    const HttpLimits limits{150ms, 1000};
    // The silence falls in a different stage each time: before any byte, inside the head, in a
    // body read to the close, and in a body with a declared length.
    const struct {
        std::string sentBeforeSilence;
    } cases[] = {
        {""},
        {"HTTP/1.0 200 OK\r\n"},
        {"HTTP/1.0 200 OK\r\n\r\npart of the body"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\npart of the body"},
    };
    for (const auto& c : cases) {
        // The second value is stall: the connection stays open after the bytes, so the client has
        // to give up by itself. Calling on() again replaces the reply of the previous case.
        server.on("/silent", {c.sentBeforeSilence, true});
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(errorOf([&] { httpGet(server.base() + "/silent", limits); }), "The server did not answer in time");
        const auto waited = std::chrono::steady_clock::now() - started;
        // The lower bound catches a client that fails straight away instead of waiting out the 150
        // ms.
        EXPECT_GE(waited, 150ms);
        // Generous: the tests run under sanitizers on busy machines.
        EXPECT_LT(waited, 5s);
    }
}

// A server that sends a byte now and then is never silent for the time-out, but the whole
// request still ends at its deadline.
TEST_F(HttpGetTest, ATricklingServerIsAbandonedAtTheRequestsDeadline)
{
    // The silence limit is longer than the total, and the gaps of 20 ms never come near it, so
    // just the total of 600 ms can end this request.
    HttpLimits limits{1s, 1000};
    limits.total = 600ms;
    // Head and body come to 240 bytes, which take about 4.8 seconds at 20 ms each, far beyond the
    // deadline.
    server.on("/slow", {RecordingHttpServer::response("200 OK", std::string(200, 'x')), false, 20});
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(errorOf([&] { httpGet(server.base() + "/slow", limits); }), "The server did not answer in time");
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, 600ms);
    EXPECT_LT(waited, 5s);
}

TEST_F(HttpGetTest, AStoppedRequestGivesUpAtOnce)
{
    // The flag is atomic because the stopper thread writes it while the request reads it through
    // limits.stop.
    std::atomic<bool> stop = false;
    HttpLimits limits;
    limits.stop = &stop;
    server.on("/silent", {"", true});
    // The pause gives the request time to get going, so that the stop arrives while it waits for
    // the silent server.
    std::thread stopper([&] {
        std::this_thread::sleep_for(200ms);
        stop = true;
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(errorOf([&] { httpGet(server.base() + "/silent", limits); }), "The request was stopped");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    // The join must come before the flag and the thread object go out of scope, as destroying a
    // joinable std::thread ends the program. The checks above are EXPECTs, so a failed one still
    // gets here.
    stopper.join();
}

TEST_F(HttpGetTest, AClosedPortFails)
{
    int port = 0;
    {
        // The server picks a free port and gives it up at the end of this block, which leaves a
        // port number where nothing listens.
        const RecordingHttpServer closed;
        port = closed.port();
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
    EXPECT_EQ(errorOf([&] { httpGet(url); }), "Cannot connect to 127.0.0.1");
}

TEST_F(HttpGetTest, FollowsRedirectsWithTheSameHeadersForTheNewHost)
{
    // A second server has another port and therefore another Host value. The fragment in the
    // Location must not be sent.
    RecordingHttpServer other;
    other.on("/final?x=1", {RecordingHttpServer::response("200 OK", "moved here")});
    server.on("/start", {"HTTP/1.0 302 Found\r\nLocation: " + other.base() + "/final?x=1#frag\r\n\r\n"});

    EXPECT_EQ(httpGet(server.base() + "/start"), "moved here");
    // An ASSERT, because the next line indexes the first request.
    ASSERT_EQ(other.requests().size(), 1u);
    EXPECT_EQ(other.requests()[0], requestBytes("GET /final?x=1 HTTP/1.0", "127.0.0.1:" + std::to_string(other.port())));
}

// "next?a=1" replaces the last segment of /dir/page, giving /dir/next?a=1.
TEST_F(HttpGetTest, FollowsEveryRedirectStatusToARelativeLocation)
{
    server.on("/dir/next?a=1", {RecordingHttpServer::response("200 OK", "arrived")});
    for (const std::string status : {"301", "302", "303", "307", "308"}) {
        server.on("/dir/page", {"HTTP/1.0 " + status + " Moved\r\nLocation: next?a=1\r\n\r\n"});
        EXPECT_EQ(httpGet(server.base() + "/dir/page"), "arrived") << status;
        EXPECT_EQ(server.targets().back(), "/dir/next?a=1") << status;
    }
}

TEST_F(HttpGetTest, TheEleventhRedirectFails)
{
    for (int i = 0; i < 11; ++i)
        server.on("/r" + std::to_string(i), {"HTTP/1.0 301 Moved\r\nLocation: /r" + std::to_string(i + 1) + "\r\n\r\n"});
    // This overwrites the redirect the loop gave /r10, so /r0 to /r9 make exactly ten redirects
    // before the body.
    server.on("/r10", {RecordingHttpServer::response("200 OK", "after ten")});
    EXPECT_EQ(httpGet(server.base() + "/r0"), "after ten");

    server.on("/loop", {"HTTP/1.0 302 Found\r\nLocation: /loop\r\n\r\n"});
    const std::size_t before = server.requests().size();
    EXPECT_EQ(errorOf([&] { httpGet(server.base() + "/loop"); }), "Too many redirects");
    // The first request plus ten followed redirects make 11; the eleventh redirect is refused
    // without another request.
    EXPECT_EQ(server.requests().size() - before, 11u);
}

TEST_F(HttpGetTest, ARedirectToAnythingButHttpFails)
{
    // A redirect target must pass the same check as a first URL, and the failure names the new
    // location, not the address asked for.
    for (const std::string location : {"https://127.0.0.1/x", "ftp://127.0.0.1/x", "mailto:a@b"}) {
        server.on("/away", {"HTTP/1.0 302 Found\r\nLocation: " + location + "\r\n\r\n"});
        EXPECT_EQ(errorOf([&] { httpGet(server.base() + "/away"); }), "Not an http address: " + location);
    }
}

} // namespace
