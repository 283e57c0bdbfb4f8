#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTP server on 127.0.0.1 for the tests: it answers each request target with a scripted
// reply (404 when none is scripted) and records the raw bytes of every request it receives.
// Connections are served one at a time, in the order they arrive.
class RecordingHttpServer {
public:
    struct Reply {
        std::string bytes; // sent exactly as they are
        bool stall = false; // then the connection stays open and silent until the client leaves
        int trickleMs = 0;  // then the bytes go one at a time, this long apart
    };

    RecordingHttpServer();
    ~RecordingHttpServer();
    RecordingHttpServer(const RecordingHttpServer&) = delete;
    RecordingHttpServer& operator=(const RecordingHttpServer&) = delete;

    void on(const std::string& target, Reply reply);

    // "http://127.0.0.1:<port>"
    std::string base() const;
    int port() const { return port_; }

    std::vector<std::string> requests() const;
    // The target of each request line, in the order received.
    std::vector<std::string> targets() const;

    // "HTTP/1.0 <status>", the extra header lines, a Content-Length, the body.
    static std::string response(const std::string& status, const std::string& body, const std::string& headers = "");

private:
    void serve();
    void handle(int connection);
    bool waitForReading(int connection) const;
    // False when the server is being stopped.
    bool pause(int milliseconds) const;

    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<std::string> requests_;
    std::thread thread_;
};
