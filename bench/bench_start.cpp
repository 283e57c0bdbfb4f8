// Starts the editor and a plain Qt window beside it (the yardstick), alternating, each in a
// fresh home folder, and reports the medians of the time from exec to the first paint of the
// main window, the CPU used by then, and the peak resident memory after a second idle; on Qt's
// offscreen platform and, when DISPLAY names one, on X.
//   bench_start [--runs=N]
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Each run is a fresh process whose figures come from two places: a line of two numbers read from
// a pipe it inherits, and its entry under /proc. main calls measure for each platform; measure has
// startOnce launch both programs in turn, collects the results and prints their medians side by
// side. startOnce spawns the child, waits for the line, then kills it and deletes its home. A
// start without figures ends that platform's measurement with no table.
extern char** environ;

namespace {

struct Start {
    double paintMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
};

struct Program {
    const char* name;
    const char* path;
    std::vector<Start> starts;
};

long long monotonicNanoseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The kernel gives VmHWM in kB, and atof skips the blanks before the number and stops at the unit:
// 51200 kB comes back as 50. The process must still be running, since a killed one has no such
// line; without the line the result is 0.
double peakResidentMb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// The environment of a start: this one's, with the home and Qt's platform replaced.
std::vector<std::string> environmentFor(const std::string& home, const char* platform, int probeFd)
{
    // Inherited copies are dropped before the new ones are added, as a lookup could otherwise find
    // the old value first. XDG_ has no equals sign, so the whole family goes, including names that
    // get no new value below.
    static const char* replaced[] = {"HOME=", "XDG_", "QT_QPA_PLATFORM=", "LD_PRELOAD=", "START_PROBE_FD="};
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry)
        if (std::none_of(std::begin(replaced), std::end(replaced),
                         [entry](const char* prefix) { return std::strncmp(*entry, prefix, std::strlen(prefix)) == 0; }))
            variables.emplace_back(*entry);
    variables.push_back("HOME=" + home);
    variables.push_back("XDG_CONFIG_HOME=" + home + "/.config");
    variables.push_back("XDG_DATA_HOME=" + home + "/.local/share");
    variables.push_back("XDG_CACHE_HOME=" + home + "/.cache");
    variables.push_back("XDG_RUNTIME_DIR=" + home + "/run");
    variables.push_back(std::string("QT_QPA_PLATFORM=") + platform);
    variables.push_back(std::string("LD_PRELOAD=") + START_PROBE_PATH);
    variables.push_back("START_PROBE_FD=" + std::to_string(probeFd));
    return variables;
}

std::optional<Start> startOnce(const char* path, const char* platform)
{
    char folder[] = "/tmp/bench-start-XXXXXX";
    if (!::mkdtemp(folder))
        return std::nullopt;
    const std::string home = folder;
    ::mkdir((home + "/run").c_str(), 0700);
    // The read end is closed on exec, so the child does not hold it; the write end stays
    // inheritable because the child is told its number through START_PROBE_FD.
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    ::fcntl(channel[0], F_SETFD, FD_CLOEXEC);

    std::vector<std::string> variables = environmentFor(home, platform, channel[1]);
    // These pointers lead into the strings of variables, which must stay alive and unchanged until
    // the spawn; the null entry ends the list.
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(path), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    pid_t pid = 0;
    const long long started = monotonicNanoseconds();
    const int spawned = ::posix_spawn(&pid, path, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(channel[1]);
    // With this process's write end closed, a child that exits early hangs up the pipe: poll
    // wakes, read returns 0, and the result stays empty without the 30 second wait.
    std::optional<Start> start;
    if (spawned == 0) {
        pollfd entry{channel[0], POLLIN, 0};
        char line[128] = {};
        long long paintedAt = 0;
        long long cpu = 0;
        if (::poll(&entry, 1, 30'000) == 1 && ::read(channel[0], line, sizeof line - 1) > 0
            && std::sscanf(line, "%lld %lld", &paintedAt, &cpu) == 2) {
            const timespec idle{1, 0};
            ::nanosleep(&idle, nullptr);
            // Both times are in nanoseconds, so a paint 250,000,000 after the start gives 250 ms.
            // The memory is read before the kill below, while there is still some to report.
            start = Start{(paintedAt - started) / 1e6, cpu / 1e6, peakResidentMb(pid)};
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    } else {
        std::fprintf(stderr, "cannot start %s: %s\n", path, std::strerror(spawned));
    }
    ::close(channel[0]);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return start;
}

// An even count takes the mean of the two middle values: 10, 20, 30, 50 gives 25. The values come
// as a copy, so sorting leaves the caller's order alone.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

Start medians(const std::vector<Start>& starts)
{
    std::vector<double> paint, cpu, peak;
    for (const Start& start : starts) {
        paint.push_back(start.paintMs);
        cpu.push_back(start.cpuMs);
        peak.push_back(start.peakMb);
    }
    return {median(paint), median(cpu), median(peak)};
}

bool measure(const char* platform, int runs)
{
    Program plain{"plain window", PLAIN_WINDOW_PATH, {}};
    Program editor{"editor", EDITOR_PATH, {}};
    // The order swaps from run to run, plain window first on even runs and editor first on odd
    // ones, so neither program always starts in the other's wake.
    for (int run = 0; run < runs; ++run)
        for (Program* program : run % 2 ? std::vector{&editor, &plain} : std::vector{&plain, &editor}) {
            const std::optional<Start> start = startOnce(program->path, platform);
            if (!start) {
                std::fprintf(stderr, "%s on %s: no first paint reported\n", program->name, platform);
                return false;
            }
            program->starts.push_back(*start);
        }
    const Start yardstick = medians(plain.starts);
    const Start measured = medians(editor.starts);
    std::printf("%s, medians of %d starts   first paint   CPU by then   peak memory\n", platform, runs);
    for (const auto& [name, start] : {std::pair{plain.name, yardstick}, std::pair{editor.name, measured}})
        std::printf("  %-28s %8.1f ms   %8.1f ms   %8.1f MB\n", name, start.paintMs, start.cpuMs, start.peakMb);
    std::printf("  %-28s %8.2fx     %8.2fx     %+8.1f MB\n\n", "editor against plain", measured.paintMs / yardstick.paintMs,
                measured.cpuMs / yardstick.cpuMs, measured.peakMb - yardstick.peakMb);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 6;
    for (int index = 1; index < argc; ++index) {
        if (std::strncmp(argv[index], "--runs=", 7) == 0 && std::atoi(argv[index] + 7) > 0) {
            runs = std::atoi(argv[index] + 7);
        } else {
            std::fprintf(stderr, "usage: %s [--runs=N]\n", argv[0]);
            return 2;
        }
    }
    // The X measurement runs even if the offscreen one failed, because measure is called on the
    // left of &&; either failure makes the exit code 1.
    bool measured = measure("offscreen", runs);
    if (const char* display = std::getenv("DISPLAY"); display && *display)
        measured = measure("xcb", runs) && measured;
    return measured ? 0 : 1;
}
