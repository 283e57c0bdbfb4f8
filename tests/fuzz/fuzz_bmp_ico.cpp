#include "tests/fuzz/fuzz_support.h"

// Both go through Qt's readers; the first byte picks the format, so one corpus serves both.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    loadAndDrawPicture(data + 1, size - 1, data[0] % 2 ? "ico" : "bmp");
    return 0;
}
