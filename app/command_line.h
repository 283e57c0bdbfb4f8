#pragma once

#include <optional>
#include <string>
#include <vector>

// What the program was started with: zvmapper [OPTION]... [FILE]...
struct CommandLine {
    // The files to open, as the bytes of their paths, in the order given.
    std::vector<std::string> files;
    // Set when the program prints the text and ends with this status instead of starting.
    std::optional<int> exitStatus;
    std::string text;
    bool textIsError = false;
};

// Needs no display and no application object, so that --help and --version work anywhere.
CommandLine readCommandLine(int argc, const char* const* argv);
