#include "editor/pictures/isolated_decode.h"

#include "toolkit/app_error.h"

#include <QThreadPool>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

thread_local const DecodeWaiting* currentWaiting = nullptr;

// The first byte the child writes tells how the decode ended.
constexpr char succeeded = '+';
constexpr char refused = '-';

// The size of the address space now, which the child starts from.
rlim_t addressSpaceInUse()
{
    unsigned long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

void writeAll(int fd, const std::string& bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            ::_exit(1);
        done += static_cast<std::size_t>(written);
    }
}

[[noreturn]] void runChild(int out, const std::function<std::string()>& decode, rlim_t memoryLimit)
{
    // A fault in the library ends the child there and then; the handlers the editor (or a
    // sanitizer) installed would report it as the editor's own.
    for (const int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        std::signal(fault, SIG_DFL);
    const rlimit memory{memoryLimit, memoryLimit};
    ::setrlimit(RLIMIT_AS, &memory);
    try {
        writeAll(out, succeeded + decode());
    } catch (const AppError& error) {
        writeAll(out, refused + std::string(error.what()));
    } catch (...) {
        ::_exit(1);
    }
    // _exit: no exit handlers of the editor's, no flush of its buffered output twice.
    ::_exit(0);
}

enum class Reading { Finished, TimedOut, Cancelled };

// Reads until the child closes its end, or gives up at the deadline, or when the one waiting
// no longer wants to.
Reading readUntilClosed(int in, std::string& into, Clock::time_point deadline, const DecodeWaiting* waiting)
{
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return Reading::TimedOut;
        pollfd entry{in, POLLIN, 0};
        const auto slice = waiting ? std::min(left, waitingSlice) : left;
        const int ready = ::poll(&entry, 1, static_cast<int>(slice.count()));
        if (ready < 0 && errno != EINTR)
            return Reading::TimedOut;
        if (ready <= 0) {
            if (waiting && !waiting->keepWaiting())
                return Reading::Cancelled;
            continue;
        }
        const ssize_t received = ::read(in, buffer, sizeof buffer);
        if (received < 0 && errno == EINTR)
            continue;
        if (received <= 0)
            return received == 0 ? Reading::Finished : Reading::TimedOut;
        into.append(buffer, static_cast<std::size_t>(received));
    }
}

int waitForExit(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

} // namespace

std::string decodeIsolated(const std::function<std::string()>& decode, const IsolationLimits& limits,
                           const std::string& failure)
{
    // Qt's image routines (Qt 6.4's, through the global thread pool) share large pictures out
    // among the pool's threads. A child has none of them, yet would hand them work and wait for
    // it forever: the pool's idle threads end first, and the child starts threads of its own.
    // The test of this fails should a later Qt use a pool of its own.
    // Work left running aside by a cancelled wait ends first too, with the window answering.
    while (!QThreadPool::globalInstance()->waitForDone(static_cast<int>(waitingSlice.count())))
        if (const DecodeWaiting* waiting = DecodeWaiting::current(); waiting && !waiting->keepWaiting())
            throw DecodeCancelled();
    const Clock::time_point deadline = Clock::now() + limits.time * sanitizerSlowdown;
    const rlim_t memoryLimit = addressSpaceInUse() + limits.memoryBytes;
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0)
        throw AppError(failure);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        runChild(channel[1], decode, memoryLimit);
    }
    ::close(channel[1]);
    if (child < 0) {
        ::close(channel[0]);
        throw AppError(failure);
    }

    std::string output;
    const Reading reading = readUntilClosed(channel[0], output, deadline, DecodeWaiting::current());
    ::close(channel[0]);
    const bool finished = reading == Reading::Finished;
    if (!finished)
        ::kill(child, SIGKILL);
    const int status = waitForExit(child);
    if (reading == Reading::Cancelled)
        throw DecodeCancelled();
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || output.empty())
        throw AppError(failure);
    if (output.front() == refused)
        throw AppError(output.substr(1));
    return output.substr(1);
}

DecodeWaiting::DecodeWaiting(std::function<bool()> keepWaiting)
    : keepWaiting_(std::move(keepWaiting)), outer_(currentWaiting)
{
    currentWaiting = this;
}

DecodeWaiting::~DecodeWaiting()
{
    currentWaiting = outer_;
}

const DecodeWaiting* DecodeWaiting::current()
{
    return currentWaiting;
}
