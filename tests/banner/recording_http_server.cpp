/*
 * Runs a small HTTP server on one background thread that takes a connection, reads a request head,
 * records it and sends the scripted reply. The test's thread scripts replies and reads the records
 * through a mutex shared with the server thread. Every wait for input or between trickled bytes
 * also watches a stop pipe, through which the destructor ends the thread.
 */
#include "tests/banner/recording_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// For "GET /x HTTP/1.0" the target starts at 4 and runs to the blank at 6. Without a blank, npos +
// 1 wraps to 0 and the whole text is returned.
std::string targetOf(const std::string& request)
{
    const std::size_t start = request.find(' ') + 1;
    return request.substr(start, request.find(' ', start) - start);
}

} // namespace

RecordingHttpServer::RecordingHttpServer()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 here, so bind picks a free one and getsockname writes it back into
    // address.
    socklen_t size = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0
        || ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0
        || ::pipe2(stopPipe_, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot start the test server");
    port_ = ntohs(address.sin_port);
    // Started last, because serve() uses the sockets and the pipe at once.
    thread_ = std::thread([this] { serve(); });
}

RecordingHttpServer::~RecordingHttpServer()
{
    const char stop = 0;
    [[maybe_unused]] const ssize_t written = ::write(stopPipe_[1], &stop, 1);
    // The stop byte is never read, so the pipe stays readable and each later wait ends too. The
    // descriptors may be closed after the join, when the thread no longer uses them.
    thread_.join();
    ::close(listener_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
}

void RecordingHttpServer::on(const std::string& target, Reply reply)
{
    const std::lock_guard lock(mutex_);
    replies_[target] = std::move(reply);
}

std::string RecordingHttpServer::base() const
{
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<std::string> RecordingHttpServer::requests() const
{
    const std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> RecordingHttpServer::targets() const
{
    std::vector<std::string> targets;
    // requests() takes the lock and returns a copy; locking here as well would lock a
    // non-recursive mutex twice.
    for (const std::string& request : requests())
        targets.push_back(targetOf(request));
    return targets;
}

std::string RecordingHttpServer::response(const std::string& status, const std::string& body, const std::string& headers)
{
    return "HTTP/1.0 " + status + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// False when the server is being stopped.
bool RecordingHttpServer::waitForReading(int connection) const
{
    pollfd entries[] = {{connection, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    // A negative result, such as an interruption by a signal, just starts the wait again.
    while (::poll(entries, 2, -1) < 0) {
    }
    return entries[1].revents == 0;
}

bool RecordingHttpServer::pause(int milliseconds) const
{
    pollfd stop{stopPipe_[0], POLLIN, 0};
    // Zero means the time ran out undisturbed; a stop cuts the pause short.
    return ::poll(&stop, 1, milliseconds) == 0;
}

void RecordingHttpServer::serve()
{
    while (waitForReading(listener_)) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            handle(connection);
            ::close(connection);
        }
    }
}

void RecordingHttpServer::handle(int connection)
{
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (!waitForReading(connection))
            return;
        const ssize_t received = ::recv(connection, buffer, sizeof buffer, 0);
        // A client that leaves early still has its partial request recorded.
        if (received <= 0)
            break;
        request.append(buffer, static_cast<std::size_t>(received));
    }
    Reply reply{"HTTP/1.0 404 Not Found\r\n\r\n"};
    {
        // The reply is copied under the lock and sent after it, so a slow reply does not block
        // on() or requests().
        const std::lock_guard lock(mutex_);
        requests_.push_back(request);
        const auto scripted = replies_.find(targetOf(request));
        if (scripted != replies_.end())
            reply = scripted->second;
    }
    for (std::size_t sent = 0; sent < reply.bytes.size();) {
        const std::size_t chunk = reply.trickleMs > 0 ? 1 : reply.bytes.size() - sent;
        // send may take fewer bytes than offered, hence the loop. MSG_NOSIGNAL turns a departed
        // client into an error instead of a SIGPIPE that would end the test program.
        const ssize_t n = ::send(connection, reply.bytes.data() + sent, chunk, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
        if (reply.trickleMs > 0 && !pause(reply.trickleMs))
            return;
    }
    // Anything more the client sends is discarded until it closes or the server stops.
    while (reply.stall && waitForReading(connection) && ::recv(connection, buffer, sizeof buffer, 0) > 0) {
    }
}
