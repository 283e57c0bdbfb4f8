#include "toolkit/file_io.h"

#include "toolkit/app_error.h"

#include <cerrno>
#include <cstdio>
#include <climits>
#include <memory>
#include <random>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor and, unless released, removes the temporary file.
struct TemporaryFile {
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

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

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A link is followed, so that its target is the file written and the link stays a link; a
// link to a file that does not exist yet creates that file.
std::string fileBehindLinks(const std::string& path)
{
    constexpr int mostLinks = 40;
    std::string current = path;
    for (int hop = 0; hop < mostLinks; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0)
            return current;
        target.resize(static_cast<std::size_t>(length));
        current = target.starts_with('/') ? target : folderOf(current) + target;
    }
    return current;
}

// A name beside the target that no other file has yet, given to the new file by link. It is
// built from the target's name, cut so that it fits however long that name is.
// Leaves errno set when no name could be given.
bool linkUnderFreeNameBeside(const std::string& target, const auto& giveName, std::string& name)
{
    constexpr std::size_t longestName = NAME_MAX;
    constexpr std::size_t added = 2 + 1 + 10; // ".~", "." and the number
    const std::string stem =
        folderOf(target) + ".~" + target.substr(target.rfind('/') + 1, longestName - added) + ".";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = stem + std::to_string(random() % 1000000000u);
        if (giveName(candidate)) {
            name = std::move(candidate);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// A new file in the target's folder. Where the file system allows, it has no name until it
// is complete, so a program killed while writing leaves nothing behind. Its permissions are
// the usual ones for a new file: the kernel applies the process's umask, which nothing here
// changes, since another thread may be creating files at the same moment.
// Leaves errno set when no file could be created.
void createTemporaryBeside(const std::string& target, TemporaryFile& temporary)
{
    const std::string folder = folderOf(target);
    temporary.fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (temporary.fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return;
    linkUnderFreeNameBeside(target, [&](const std::string& candidate) {
        temporary.fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return temporary.fd >= 0;
    }, temporary.path);
}

// Gives a complete unnamed file a name beside the target, from which it is renamed over it.
bool nameTemporary(const std::string& target, TemporaryFile& temporary)
{
    const std::string descriptor = "/proc/self/fd/" + std::to_string(temporary.fd);
    return linkUnderFreeNameBeside(target, [&](const std::string& candidate) {
        return ::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }, temporary.path);
}

// The old content is lost from the first byte written: the space the new content needs is
// reserved first, so that a full disk leaves the file as it was.
void writeInPlace(const std::string& target, const std::string& bytes)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        throw AppError("Cannot create file " + target);
    const auto length = static_cast<off_t>(bytes.size());
    const bool reserved = length == 0 || ::posix_fallocate(fd, 0, length) == 0;
    const bool written = reserved && writeAll(fd, bytes) && ::ftruncate(fd, length) == 0 && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written)
        throw AppError("Stream write error");
}

} // namespace

OpenedFile openRegularFile(const std::string& path)
{
    // Without blocking: a pipe or a device would hold the open, or the read, forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        throw AppError("Cannot open file " + path);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw AppError("Cannot open file " + path);
    }
    return {fd, static_cast<std::size_t>(info.st_size)};
}

std::string readWholeFile(const std::string& path)
{
    const auto [fd, size] = openRegularFile(path);
    // Closed however the reading ends, also when the buffer cannot be had.
    const std::unique_ptr<const int, void (*)(const int*)> closer(&fd, [](const int* open) { ::close(*open); });
    // Read straight into one buffer of the file's size and a byte more, where the end of the
    // file shows: growing it step by step, or once at the end, would cost a fresh allocation
    // and a copy each time, which for a large picture is slower than the read itself.
    std::string bytes(size + 1, '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size())
            bytes.resize(bytes.size() + 65536);
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw AppError("Stream read error");
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

void replaceFile(const std::string& path, const std::string& bytes, Links links)
{
    const std::string target = links == Links::Follow ? fileBehindLinks(path) : path;
    struct stat existing {};
    // A link left at the target is replaced as a name, never written through.
    const bool exists = ::lstat(target.c_str(), &existing) == 0 && !S_ISLNK(existing.st_mode);
    // A folder, or a file the user protected against writing, is never replaced.
    if (exists && (S_ISDIR(existing.st_mode) || ::access(target.c_str(), W_OK) != 0))
        throw AppError("Cannot create file " + path);

    TemporaryFile temporary;
    createTemporaryBeside(target, temporary);
    if (temporary.fd < 0) {
        // A file the user may write in a folder they may not (a shared file in another user's
        // folder) is written in place.
        if (exists && (errno == EACCES || errno == EPERM || errno == EROFS))
            return writeInPlace(target, bytes);
        throw AppError("Cannot create file " + path);
    }
    if (exists)
        ::fchmod(temporary.fd, existing.st_mode & 07777);
    if (!writeAll(temporary.fd, bytes) || ::fsync(temporary.fd) != 0)
        throw AppError("Stream write error");
    if (temporary.path.empty() && !nameTemporary(target, temporary))
        throw AppError("Cannot create file " + path);
    const int fd = temporary.fd;
    temporary.fd = -1;
    if (::close(fd) != 0)
        throw AppError("Stream write error");
    if (::rename(temporary.path.c_str(), target.c_str()) != 0)
        throw AppError("Cannot create file " + path);
    temporary.keep = true;
}
