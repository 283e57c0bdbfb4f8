#pragma once

#include <cstddef>
#include <string>

// Whole-file reading and writing of bytes, with the program's error messages.

// Fails with "Cannot open file <path>" or "Stream read error".
std::string readWholeFile(const std::string& path);

// A regular file opened for reading (the caller closes fd), and its size when opened. Fails
// with "Cannot open file <path>", also for a folder, a pipe or a device, without waiting on one.
struct OpenedFile {
    int fd;
    std::size_t size;
};
OpenedFile openRegularFile(const std::string& path);

// What a save does with a link at the path: the user's saves follow it, so that its target is
// the file written and the link stays a link; the program's own files replace the link
// itself, so that a link planted among them cannot make the program write anywhere else.
enum class Links { Follow, Replace };

// Writes the bytes to a temporary file in the same folder and renames it over the path, so
// that the old file stays whole when anything fails and a reader never sees half a file.
// A replaced file keeps its permissions; a file that may not be written is refused; a file
// that may be written in a folder that may not is written in place.
// Fails with "Cannot create file <path>" or "Stream write error".
void replaceFile(const std::string& path, const std::string& bytes, Links links = Links::Follow);
