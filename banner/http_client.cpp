/*
 * Runs a blocking GET over a plain TCP socket under time limits. httpGet builds the request and
 * passes it to exchange, which connects, sends, reads until the head is complete, has it parsed
 * and then reads the body; a redirect starts the round again with a new request on a new
 * connection. One Patience, made at the start, is passed down to every wait, so the redirects
 * share a single deadline. The sockets are non-blocking, which leaves the waiting to waitFor,
 * where the limits and the stop flag are checked.
 */
#include "banner/http_client.h"

#include "toolkit/app_error.h"
#include "toolkit/text_rules.h"

#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Counts the redirects followed, not the requests: with 10, up to 11 requests go out, and a
// redirect in the eleventh answer fails.
constexpr int maxRedirects = 10;
// Checked between reads while the end of the head has not been found, so the data may pass it by
// up to one read before the request fails.
constexpr std::size_t maxHeadBytes = 64 * 1024;

// Owns a socket and closes it on every way out, exceptions included. A descriptor moved from holds
// -1, so the socket is closed once.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// The parsed URL serves to connect and to resolve a relative redirect; the bytes are what goes
// over the wire.
struct Request {
    QUrl url;
    std::string bytes;
};

struct Response {
    HttpResponseHead head;
    std::string body;
};

// Blanks, control bytes and bytes of 128 or more cannot stand in a request line.
std::string encodeUnsafeBytes(std::string_view url)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : url) {
        // A plain char may be negative, which would break both the comparison and the index into
        // hex.
        const auto byte = static_cast<unsigned char>(c);
        // The percent sign passes unchanged, so escapes already in the URL are not encoded twice.
        // A blank (0x20) becomes "%20", and byte 0xC3 becomes "%C3".
        if (byte > ' ' && byte < 0x7F) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

QUrl urlOf(const std::string& encodedText)
{
    return QUrl(QString::fromLatin1(encodedText.data(), static_cast<qsizetype>(encodedText.size())));
}

// QUrl rewrites percent-encodings (%7e becomes ~), but the request must carry the target as
// the URL gives it, so it is cut from the text: after "//" and the authority, up to the fragment.
std::string requestTarget(std::string_view text)
{
    // Needs a URL that contains "//": makeRequest calls this after checking that there is a host.
    const std::string_view afterScheme = text.substr(text.find("//") + 2);
    const std::size_t start = afterScheme.find_first_of("/?#");
    std::string_view target = start == std::string_view::npos ? std::string_view() : afterScheme.substr(start);
    target = target.substr(0, target.find('#'));
    return target.starts_with('/') ? std::string(target) : "/" + std::string(target);
}

std::string hostHeader(const QUrl& url)
{
    std::string host = url.host(QUrl::FullyEncoded).toStdString();
    // QUrl gives an IPv6 address without its brackets; they go back on so that its colons are not
    // taken for the one before the port, as in "[::1]:8080".
    if (host.find(':') != std::string::npos)
        host = "[" + host + "]";
    // port(80) yields 80 when the URL names no port, so the port is written only when it is given
    // and differs from the default.
    if (url.port(80) != 80)
        host += ":" + std::to_string(url.port());
    return host;
}

std::string basicCredentials(const QUrl& url)
{
    // The escapes are undone before the Base64 step, since the server compares the real bytes:
    // user "a" with password "b" gives "a:b", sent as "YTpi".
    const QByteArray user = QByteArray::fromPercentEncoding(url.userName(QUrl::FullyEncoded).toLatin1());
    const QByteArray password = QByteArray::fromPercentEncoding(url.password(QUrl::FullyEncoded).toLatin1());
    return (user + ':' + password).toBase64().toStdString();
}

Request makeRequest(std::string_view url)
{
    const std::string text = encodeUnsafeBytes(url);
    Request request{urlOf(text), {}};
    // Redirect targets pass through here too, so a redirect to https fails like any other address
    // that is not http.
    if (!request.url.isValid() || request.url.scheme() != u"http" || request.url.host().isEmpty())
        throw AppError("Not an http address: " + std::string(url));

    // Asking for HTTP/1.0 keeps chunked bodies away: readBody knows just a Content-Length or the
    // closing of the connection as the end.
    request.bytes = "GET " + requestTarget(text) + " HTTP/1.0\r\n"
        + "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
        + "User-Agent: Mozilla/3.0 (compatible)\r\n"
        + "Host: " + hostHeader(request.url) + "\r\n";
    if (!request.url.userName().isEmpty())
        request.bytes += "Authorization: Basic " + basicCredentials(request.url) + "\r\n";
    request.bytes += "\r\n";
    return request;
}

std::string redirectUrl(const QUrl& from, const std::string& location)
{
    const QUrl target = urlOf(encodeUnsafeBytes(location));
    // A path such as "/b" takes scheme, host, port and credentials from the request before it. An
    // absolute address is passed on as the server wrote it, so that requestTarget can cut the
    // target from the unchanged text.
    return target.isRelative() ? from.resolved(target).toEncoded().toStdString() : location;
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

using Clock = std::chrono::steady_clock;

// The limits of one request as it runs: silence for the time-out, the deadline of the whole
// request, and the stop flag, all checked while waiting.
class Patience {
public:
    explicit Patience(const HttpLimits& limits) : limits_(limits), deadline_(Clock::now() + limits.total) {}

    // How long the next wait may last, at most one slice so that the stop flag is seen soon.
    // Fails when the request was stopped or its time is up.
    std::chrono::milliseconds nextSlice(Clock::time_point silentSince) const
    {
        if (limits_.stop && limits_.stop->load())
            throw AppError("The request was stopped");
        const Clock::time_point now = Clock::now();
        // Whichever comes first: after 29,950 ms of silence with a time-out of 30,000, the next
        // wait is 50 ms rather than a full slice.
        const Clock::time_point end = std::min(deadline_, silentSince + limits_.timeout);
        if (now >= end)
            throw AppError("The server did not answer in time");
        // Rounded up, since a remainder below one millisecond would otherwise become a wait of 0
        // and make the caller spin until the end.
        return std::min(std::chrono::ceil<std::chrono::milliseconds>(end - now), slice);
    }

private:
    static constexpr std::chrono::milliseconds slice{100};

    // Held by reference: the limits must outlive this object.
    const HttpLimits& limits_;
    const Clock::time_point deadline_;
};

// Waits until the socket is ready; silence for the whole time-out abandons the request.
void waitFor(int fd, short events, const Patience& patience)
{
    // Silence is counted anew for each call, so a server that sends a little now and then is held
    // back by the total deadline alone.
    const Clock::time_point since = Clock::now();
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(patience.nextSlice(since).count()));
        // poll also reports errors and hang-ups this way, whatever events were asked for; the
        // caller's next socket call finds out which it was.
        if (ready > 0)
            return;
        if (ready < 0 && errno != EINTR)
            throw AppError("Cannot wait for the server");
    }
}

// getaddrinfo has no time-out of its own: it runs on a thread of its own, which is left to
// finish alone when the request gives up on it.
std::shared_ptr<addrinfo> lookUp(const std::string& host, const std::string& port, const Patience& patience)
{
    // Shared by the request and the look-up thread, so it lives until the later of the two lets
    // go, even when the request has already failed.
    struct LookUp {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::shared_ptr<addrinfo> addresses;
    };
    const auto state = std::make_shared<LookUp>();
    std::thread([state, host, port] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        // Without a socket type, getaddrinfo would list the same address once for each type.
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        std::shared_ptr<addrinfo> addresses;
        if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) == 0)
            addresses.reset(found, &::freeaddrinfo);
        // Taken after the slow call, so that the waiting side can wake and check its limits
        // meanwhile.
        const std::lock_guard lock(state->mutex);
        state->addresses = std::move(addresses);
        state->finished = true;
        state->done.notify_all();
    }).detach();

    const Clock::time_point since = Clock::now();
    std::unique_lock lock(state->mutex);
    // The flag, not the wake-up, ends the loop, as waits can end early. nextSlice throws when the
    // request gives up, and the lock is released on the way out.
    while (!state->finished)
        state->done.wait_for(lock, patience.nextSlice(since));
    if (!state->addresses)
        throw AppError("Cannot resolve " + host);
    return state->addresses;
}

Descriptor connectTo(const QUrl& url, const Patience& patience)
{
    const std::string host = url.host(QUrl::FullyEncoded).toStdString();
    const std::shared_ptr<addrinfo> addresses = lookUp(host, std::to_string(url.port(80)), patience);

    for (const addrinfo* address = addresses.get(); address != nullptr; address = address->ai_next) {
        Descriptor socket(::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                   address->ai_protocol));
        if (socket.get() < 0)
            continue;
        if (::connect(socket.get(), address->ai_addr, address->ai_addrlen) == 0)
            return socket;
        // In both cases the connection attempt goes on in the background; any other error moves on
        // to the next address.
        if (errno != EINPROGRESS && errno != EINTR)
            continue;
        waitFor(socket.get(), POLLOUT, patience);
        // Being writable says just that the attempt is over; SO_ERROR tells whether it succeeded.
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
            return socket;
    }
    throw AppError("Cannot connect to " + host);
}

void sendAll(int fd, std::string_view bytes, const Patience& patience)
{
    while (!bytes.empty()) {
        waitFor(fd, POLLOUT, patience);
        // MSG_NOSIGNAL: a server that hangs up must not kill the program with SIGPIPE.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        // The socket can stop being ready between the wait and the call, so these errors lead to
        // another wait.
        if (sent < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (sent <= 0)
            throw AppError("Cannot send the request");
        // send may take part of the bytes; the rest goes out in the next round.
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

// Appends what arrives next; false once the server has closed the connection.
bool receive(int fd, std::string& into, const Patience& patience)
{
    char buffer[65536];
    for (;;) {
        waitFor(fd, POLLIN, patience);
        const ssize_t received = ::recv(fd, buffer, sizeof buffer, 0);
        if (received < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (received < 0)
            throw AppError("The connection to the server broke");
        // At the end of the stream this appends zero bytes, leaving the text as it was.
        into.append(buffer, static_cast<std::size_t>(received));
        return received > 0;
    }
}

// For "HTTP/1.0 200 OK\r\n\r\nhi", headSize is 16, the position of the first line feed, and
// bodyStart is 19. The CR left at the end of the head is removed by headLines.
struct HeadEnd {
    std::size_t headSize = 0;
    std::size_t bodyStart = 0;
};

// The head ends at the first empty line; servers end lines with CR LF or a bare LF.
std::optional<HeadEnd> findHeadEnd(std::string_view data)
{
    for (std::size_t i = data.find('\n'); i != std::string_view::npos; i = data.find('\n', i + 1)) {
        std::size_t next = i + 1;
        // If the data stops here, no end is reported, and exchange searches again after the next
        // read.
        if (next < data.size() && data[next] == '\r')
            ++next;
        if (next < data.size() && data[next] == '\n')
            return HeadEnd{i, next + 1};
    }
    return std::nullopt;
}

AppError bodyTooLarge()
{
    return AppError("The response is too large");
}

// The body passed in holds what arrived together with the head. With a length, reading stops there
// and surplus bytes are dropped; without one, the server's closing marks the end.
std::string readBody(int fd, std::string body, std::optional<std::size_t> length, const HttpLimits& limits,
                     const Patience& patience)
{
    // An announced length over the limit fails before more is read; the check in the loop catches
    // bodies that announce none.
    if (length.value_or(0) > limits.maxBodyBytes)
        throw bodyTooLarge();
    for (;;) {
        if (length && body.size() >= *length) {
            body.resize(*length);
            return body;
        }
        if (body.size() > limits.maxBodyBytes)
            throw bodyTooLarge();
        if (!receive(fd, body, patience)) {
            if (length)
                throw AppError("The response ended early");
            return body;
        }
    }
}

// Returns any well-formed answer, whatever its status: the bodies of errors and redirects are read
// too and fall under the same limits.
Response exchange(const Request& request, const HttpLimits& limits, const Patience& patience)
{
    const Descriptor socket = connectTo(request.url, patience);
    sendAll(socket.get(), request.bytes, patience);

    std::string data;
    std::optional<HeadEnd> end;
    while (!(end = findHeadEnd(data))) {
        if (data.size() > maxHeadBytes)
            throw AppError("The response head is too long");
        if (!receive(socket.get(), data, patience))
            throw AppError("The response ended early");
    }
    Response response;
    response.head = parseHttpResponseHead(std::string_view(data).substr(0, end->headSize));
    response.body = readBody(socket.get(), data.substr(end->bodyStart), response.head.contentLength, limits, patience);
    return response;
}

std::string_view trimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Gives at least one line, an empty one for an empty head, so the caller may take the first
// unasked. The views point into the head and are valid as long as its text.
std::vector<std::string_view> headLines(std::string_view head)
{
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t end = head.find('\n');
        std::string_view line = head.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            return lines;
        head.remove_prefix(end + 1);
    }
}

bool isDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "HTTP/<digits>.<digits>", blanks, a three-digit status, then the end or a blank and a reason.
int readStatus(std::string_view line)
{
    const AppError malformed("Malformed response status line");
    if (!line.starts_with("HTTP/"))
        throw malformed;
    line.remove_prefix(5);
    const std::size_t dot = line.find('.');
    const std::size_t blank = line.find(' ');
    // The dot must come before the blank, or the length blank - dot - 1 would wrap around. "1.1
    // 404 Not Found" has the dot at 1 and the blank at 3.
    if (dot == std::string_view::npos || blank == std::string_view::npos || dot > blank
        || !isDigits(line.substr(0, dot)) || !isDigits(line.substr(dot + 1, blank - dot - 1)))
        throw malformed;
    const std::size_t codeStart = line.find_first_not_of(' ', blank);
    if (codeStart == std::string_view::npos)
        throw malformed;
    const std::string_view code = line.substr(codeStart, 3);
    // Whatever follows the three characters: for "2000" it is "0", which does not start with a
    // blank, so the line fails.
    const std::string_view reason = line.substr(codeStart + code.size());
    if (code.size() != 3 || !isDigits(code) || !(reason.empty() || reason.front() == ' '))
        throw malformed;
    return (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
}

std::size_t readContentLength(std::string_view value)
{
    std::size_t length = 0;
    // from_chars stops at the first other character without an error and would read "12x" as 12,
    // hence the check for digits first. A number too large for size_t fails through ec.
    if (!isDigits(value) || std::from_chars(value.data(), value.data() + value.size(), length).ec != std::errc())
        throw AppError("Malformed Content-Length");
    return length;
}

} // namespace

std::string httpGetRequest(std::string_view url)
{
    return makeRequest(url).bytes;
}

HttpResponseHead parseHttpResponseHead(std::string_view head)
{
    const std::vector<std::string_view> lines = headLines(head);
    HttpResponseHead result;
    result.status = readStatus(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t colon = lines[i].find(':');
        // Lines without a colon are skipped rather than failing the response.
        if (colon == std::string_view::npos)
            continue;
        const std::string name = upperCaseAscii(lines[i].substr(0, colon));
        const std::string_view value = trimBlanks(lines[i].substr(colon + 1));
        if (name == "CONTENT-LENGTH") {
            const std::size_t length = readContentLength(value);
            // The same length given twice is accepted; two different ones leave the end of the
            // body unclear.
            if (result.contentLength && *result.contentLength != length)
                throw AppError("Conflicting Content-Length");
            result.contentLength = length;
        } else if (name == "LOCATION" && !result.location) {
            result.location = std::string(value);
        }
    }
    return result;
}

std::string httpGet(std::string_view url, const HttpLimits& limits)
{
    Request request = makeRequest(url);
    // Made once, outside the loop, so that a redirect does not extend the deadline.
    const Patience patience(limits);
    for (int redirects = 0;; ++redirects) {
        Response response = exchange(request, limits, patience);
        if (response.head.status >= 400)
            throw AppError("The server answered " + std::to_string(response.head.status));
        // A redirect status without a Location counts as an ordinary answer, and its body is
        // returned.
        if (!isRedirect(response.head.status) || !response.head.location)
            return std::move(response.body);
        if (redirects == maxRedirects)
            throw AppError("Too many redirects");
        // The old request's URL is the base for the new one; it is read before the assignment
        // replaces it.
        request = makeRequest(redirectUrl(request.url, *response.head.location));
    }
}
