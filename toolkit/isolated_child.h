#pragma once

#include "toolkit/cancellable_waiting.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

// A library that can crash or loop on a hostile file reads it in a child process of its own,
// so that its fault costs that reading and never the editor with the user's unsaved shapes.
//
// The child is forked and runs only the work, which must not touch any state another thread
// of the editor may hold at the fork: plain C libraries, malloc, the child's own memory, and
// Qt's painting into an image, which only the user interface's thread, the one that forks,
// uses. A helper program would be cleaner after fork in a program with threads, but it would
// have to be found and shipped beside every program that reads such files, tests included; the
// file's bytes are already in the child's memory.

#if defined(__SANITIZE_ADDRESS__)
#define ARVELLE_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARVELLE_ADDRESS_SANITIZED 1
#endif
#endif

// AddressSanitizer makes a decoder about ten times slower, mostly in its allocator, and the
// child's time limit grows with it, or a sanitized build would refuse good files.
#ifdef ARVELLE_ADDRESS_SANITIZED
inline constexpr int sanitizerSlowdown = 5;
#else
inline constexpr int sanitizerSlowdown = 1;
#endif

struct IsolationLimits {
    // Wall-clock time before the child is killed, times sanitizerSlowdown.
    std::chrono::milliseconds time;
    // Address space the child may add to what it shares with the editor.
    std::size_t memoryBytes;
};

// Within decode, in the child: from here on the child may add at most so many bytes to the
// address space it uses now, never more than its limits allow. A reader that learns the size
// of what it decodes from a header holds the rest of the decoding to that size.
void limitChildMemory(std::size_t moreBytes);

// Runs decode in the child and returns what it returned. An AppError it throws comes back with
// its message; a crash, a kill for time or memory, or any other exception fails with failure.
// While a DecodeWaiting is in place on this thread, it is asked again and again whether to go
// on waiting; when it says no, the child is stopped and DecodeCancelled thrown.
std::string decodeIsolated(const std::function<std::string()>& decode, const IsolationLimits& limits,
                           const std::string& failure);
