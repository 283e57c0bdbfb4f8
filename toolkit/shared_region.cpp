/*
 * Reserves one shared mapping at its largest size and later cuts off its tail, with capacity_
 * following so that the destructor unmaps just what is left. The object must exist before the fork
 * for both processes to see the same pages.
 */
#include "toolkit/shared_region.h"

#include "toolkit/app_error.h"

#include <algorithm>

#include <sys/mman.h>
#include <unistd.h>

SharedRegion::SharedRegion(std::size_t capacity)
{
    void* mapped = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        throw AppError("Not enough memory");
    data_ = static_cast<char*>(mapped);
    capacity_ = capacity;
}

SharedRegion::~SharedRegion()
{
    if (data_)
        ::munmap(data_, capacity_);
}

void SharedRegion::takeFirst(std::size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    ::madvise(data_, std::min(bytes, capacity_), MADV_POPULATE_WRITE);
#else
    (void)bytes;
#endif
}

void SharedRegion::keepFirst(std::size_t bytes)
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Rounded up because munmap needs a start on a page boundary: with 4096-byte pages, 5000 bytes
    // keep 8192.
    const std::size_t kept = (bytes + page - 1) / page * page;
    if (kept >= capacity_)
        return;
    ::munmap(data_ + kept, capacity_ - kept);
    capacity_ = kept;
}
