#include "toolkit/file_io.h"

#include "toolkit/app_error.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor and, unless released, removes the temporary file.
struct TemporaryFile {
    int fd = -1;
    std::string path;
    bool keep = false;
    ~TemporaryFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!keep && !path.empty())
            ::unlink(path.c_str());
    }
};

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

} // namespace

std::string readWholeFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw AppError("Cannot open file " + path);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        throw AppError(S_ISDIR(info.st_mode) ? "Cannot open file " + path : "Stream read error");
    }
    // Read straight into one buffer of the file's size: growing it step by step would cost a
    // fresh allocation each time, which for a large picture is slower than the read itself.
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size())
            bytes.resize(bytes.size() + 65536);
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            throw AppError("Stream read error");
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    ::close(fd);
    return bytes;
}

void replaceFile(const std::string& path, const std::string& bytes)
{
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))
        throw AppError("Cannot create file " + path);

    TemporaryFile temporary;
    temporary.path = folderOf(path) + ".~" + path.substr(path.rfind('/') + 1) + ".XXXXXX";
    temporary.fd = ::mkstemp(temporary.path.data());
    if (temporary.fd < 0) {
        temporary.path.clear();
        throw AppError("Cannot create file " + path);
    }
    // Keep the permissions an existing file had; a new one gets the usual ones.
    ::fchmod(temporary.fd, ::stat(path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : newFileMode());
    if (!writeAll(temporary.fd, bytes) || ::fsync(temporary.fd) != 0)
        throw AppError("Stream write error");
    const int fd = temporary.fd;
    temporary.fd = -1;
    if (::close(fd) != 0)
        throw AppError("Stream write error");
    if (::rename(temporary.path.c_str(), path.c_str()) != 0)
        throw AppError("Cannot create file " + path);
    temporary.keep = true;
}
