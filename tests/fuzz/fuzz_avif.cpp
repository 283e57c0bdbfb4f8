/*
 * Hands the whole input to the picture reader as AVIF.
 */
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    loadAndDrawPicture(data, size, "avif");
    return 0;
}
