#pragma once

#include <cstddef>

// Memory mapped before a child process is forked, which the child writes and the editor then
// reads in place: a large answer, such as a picture's pixels, crosses without a copy. Only the
// pages written take memory.
class SharedRegion {
public:
    // Fails with AppError when the address space cannot be had.
    explicit SharedRegion(std::size_t capacity);
    ~SharedRegion();
    SharedRegion(const SharedRegion&) = delete;
    SharedRegion& operator=(const SharedRegion&) = delete;

    char* data() const { return data_; }
    std::size_t capacity() const { return capacity_; }
    // Takes the memory for the first bytes at once, where the kernel can: a copy into it then
    // meets no page faults one page at a time.
    void takeFirst(std::size_t bytes);
    // Gives back the address space past the first bytes, once the answer is known.
    void keepFirst(std::size_t bytes);

private:
    char* data_ = nullptr;
    std::size_t capacity_ = 0;
};
