#include "toolkit/isolated_child.h"

#include "toolkit/app_error.h"

#include <QThreadPool>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <thread>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The child writes one byte that tells how the decode ended, the answer's length, and the
// answer: the length lets the editor take in a large answer without copying it as it grows.
constexpr char succeeded = '+';
constexpr char refused = '-';

struct AnswerHeader {
    char outcome = 0;
    std::uint64_t length = 0;
};
constexpr std::size_t headerSize = 1 + sizeof(std::uint64_t);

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

// Qt names the threads of its pools so.
bool aPoolThreadIsAlive()
{
    std::error_code error;
    for (std::filesystem::directory_iterator task("/proc/self/task", error), end; !error && task != end;
         task.increment(error)) {
        char name[32] = {};
        if (std::FILE* comm = std::fopen((task->path() / "comm").c_str(), "r")) {
            const bool read = std::fgets(name, sizeof name, comm) != nullptr;
            std::fclose(comm);
            if (read && std::string_view(name).starts_with("Thread (pooled)"))
                return true;
        }
    }
    return false;
}

// A thread the pool has let go may still be tearing itself down, inside the allocator, when the
// pool says it is done; a fork then copies the allocator's lock, taken, into the child, which
// hangs at its first allocation (GCC's AddressSanitizer does). Such an exit takes microseconds.
void letPoolThreadsEnd()
{
    const Clock::time_point giveUp = Clock::now() + std::chrono::milliseconds(50) * sanitizerSlowdown;
    while (aPoolThreadIsAlive() && Clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

void writeAll(int fd, std::string_view bytes)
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

void writeAnswer(int fd, char outcome, std::string_view answer)
{
    char header[headerSize];
    header[0] = outcome;
    const std::uint64_t length = answer.size();
    std::memcpy(header + 1, &length, sizeof length);
    writeAll(fd, {header, headerSize});
    writeAll(fd, answer);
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
        writeAnswer(out, succeeded, decode());
    } catch (const AppError& error) {
        writeAnswer(out, refused, error.what());
    } catch (...) {
        ::_exit(1);
    }
    // _exit: no exit handlers of the editor's, no flush of its buffered output twice.
    ::_exit(0);
}

enum class Reading { Finished, TimedOut, Cancelled };

// Reads until the child closes its end, or gives up at the deadline, or when the one waiting
// no longer wants to. The waiting is asked at every slice, also while a long answer streams in.
// The answer goes into memory taken once, up to the length the header gives and the child
// could have made.
Reading readAnswer(int in, AnswerHeader& header, std::string& into, std::size_t largest, Clock::time_point deadline,
                   const DecodeWaiting* waiting)
{
    char buffer[65536];
    char headerBytes[headerSize];
    std::size_t headerRead = 0;
    Clock::time_point nextAsk = Clock::now() + waitingSlice;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return Reading::TimedOut;
        pollfd entry{in, POLLIN, 0};
        const auto slice = waiting ? std::min(left, waitingSlice) : left;
        const int ready = ::poll(&entry, 1, static_cast<int>(slice.count()));
        if (ready < 0 && errno != EINTR)
            return Reading::TimedOut;
        if (waiting && (ready <= 0 || Clock::now() >= nextAsk)) {
            if (!waiting->keepWaiting())
                return Reading::Cancelled;
            nextAsk = Clock::now() + waitingSlice;
        }
        if (ready <= 0)
            continue;
        const ssize_t received = ::read(in, buffer, sizeof buffer);
        if (received < 0 && errno == EINTR)
            continue;
        if (received <= 0)
            return received == 0 ? Reading::Finished : Reading::TimedOut;
        std::string_view bytes(buffer, static_cast<std::size_t>(received));
        if (headerRead < headerSize) {
            const std::size_t taken = std::min(bytes.size(), headerSize - headerRead);
            std::memcpy(headerBytes + headerRead, bytes.data(), taken);
            headerRead += taken;
            bytes.remove_prefix(taken);
            if (headerRead < headerSize)
                continue;
            header.outcome = headerBytes[0];
            std::memcpy(&header.length, headerBytes + 1, sizeof header.length);
            into.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(header.length, largest)));
        }
        into.append(bytes);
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

void limitChildMemory(std::size_t moreBytes)
{
    rlimit memory{};
    if (::getrlimit(RLIMIT_AS, &memory) != 0)
        return;
    // The hard limit stays, so that a later call may allow more again, up to it.
    memory.rlim_cur = std::min(memory.rlim_max, addressSpaceInUse() + static_cast<rlim_t>(moreBytes));
    ::setrlimit(RLIMIT_AS, &memory);
}

std::string decodeIsolated(const std::function<std::string()>& decode, const IsolationLimits& limits,
                           const std::string& failure)
{
    // Qt's image routines (Qt 6.4's, through the global thread pool) share large pictures out
    // among the pool's threads. A child has none of them, yet would hand them work and wait for
    // it forever: the pool's idle threads end first, and the child starts threads of its own.
    // The pictures' test of this fails should a later Qt use a pool of its own.
    // Work left running aside by a cancelled wait ends first too, with the window answering.
    while (!QThreadPool::globalInstance()->waitForDone(static_cast<int>(waitingSlice.count())))
        if (const DecodeWaiting* waiting = DecodeWaiting::current(); waiting && !waiting->keepWaiting())
            throw DecodeCancelled();
    letPoolThreadsEnd();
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

    AnswerHeader header;
    std::string answer;
    const Reading reading =
        readAnswer(channel[0], header, answer, limits.memoryBytes, deadline, DecodeWaiting::current());
    ::close(channel[0]);
    const bool finished = reading == Reading::Finished;
    if (!finished)
        ::kill(child, SIGKILL);
    const int status = waitForExit(child);
    if (reading == Reading::Cancelled)
        throw DecodeCancelled();
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || header.outcome == 0
        || answer.size() != header.length)
        throw AppError(failure);
    if (header.outcome == refused)
        throw AppError(answer);
    return answer;
}
