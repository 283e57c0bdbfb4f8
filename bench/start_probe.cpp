// Loaded into a program that bench_start starts: writes to the descriptor named in
// START_PROBE_FD, once, when the program's main window has first been painted, the monotonic
// clock and the CPU the process has used, both in nanoseconds. Both programs measured carry it
// alike, and neither knows of it. With START_PROBE_EXIT set, the program ends right after the
// report, so that a profiler run over it sees the start alone.
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

long long nanoseconds(clockid_t clock)
{
    timespec now{};
    ::clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

class FirstPaintWatcher : public QObject {
public:
    explicit FirstPaintWatcher(int fd)
        : fd_(fd)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            const auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && qobject_cast<QMainWindow*>(widget->window())) {
                seen_ = true;
                // The whole window is painted in one pass; the report waits for its end.
                QTimer::singleShot(0, this, [this] { report(); });
            }
        }
        return false;
    }

private:
    void report()
    {
        char line[64];
        const int length = std::snprintf(line, sizeof line, "%lld %lld\n", nanoseconds(CLOCK_MONOTONIC),
                                         nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
        if (::write(fd_, line, static_cast<std::size_t>(length)) != length)
            std::perror("start probe");
        ::close(fd_);
        qApp->removeEventFilter(this);
        if (std::getenv("START_PROBE_EXIT"))
            std::exit(0);
    }

    int fd_;
    bool seen_ = false;
};

void watchFirstPaint()
{
    const char* fd = std::getenv("START_PROBE_FD");
    if (fd && *fd)
        qApp->installEventFilter(new FirstPaintWatcher(std::atoi(fd)));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)
