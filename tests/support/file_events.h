#pragma once

#include <string>

// How often one file of a folder is opened, and how often another file is renamed over it, as
// the kernel reports it (inotify) from the moment this starts watching. The file is known by
// its name, so that it is still counted after it was replaced.
class FileEvents {
public:
    FileEvents(const std::string& folder, std::string name);
    ~FileEvents();
    FileEvents(const FileEvents&) = delete;
    FileEvents& operator=(const FileEvents&) = delete;

    int opens();
    int replacements();

private:
    void takeEvents();

    int fd_;
    std::string name_;
    int opens_ = 0;
    int replacements_ = 0;
};
