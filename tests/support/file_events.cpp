/*
 * Counts opens and renames of one name through a non-blocking inotify watch on its folder. The
 * constructor starts the watch, and both counters first drain the kernel's queue into running
 * totals that are never reset.
 */
#include "tests/support/file_events.h"

#include <cerrno>
#include <system_error>

#include <sys/inotify.h>
#include <unistd.h>

FileEvents::FileEvents(const std::string& folder, std::string name)
    : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), name_(std::move(name))
{
    if (fd_ >= 0 && ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_MOVED_TO) >= 0)
        return;
    // Saved before close(), which may overwrite errno.
    const int error = errno;
    if (fd_ >= 0)
        ::close(fd_);
    throw std::system_error(error, std::generic_category(), "watching " + folder);
}

FileEvents::~FileEvents()
{
    ::close(fd_);
}

int FileEvents::opens()
{
    takeEvents();
    return opens_;
}

int FileEvents::replacements()
{
    takeEvents();
    return replacements_;
}

// The kernel queues the events as the calls happen; they are read without waiting.
void FileEvents::takeEvents()
{
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(fd_, buffer, sizeof buffer);
        // With IN_NONBLOCK an empty queue gives -1 instead of waiting, which ends the loop.
        if (length <= 0)
            return;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && name_ == event->name) {
                opens_ += (event->mask & IN_OPEN) != 0;
                replacements_ += (event->mask & IN_MOVED_TO) != 0;
            }
            // Records vary in length: the name follows the fixed header, and len includes its
            // padding.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}
