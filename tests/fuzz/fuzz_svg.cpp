#include "tests/fuzz/fuzz_support.h"

// The first byte picks plain or gzip-compressed SVG; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    loadAndDrawPicture(data + 1, size - 1, data[0] % 2 ? "svgz" : "svg");
    return 0;
}
