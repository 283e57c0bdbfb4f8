#include "tests/fuzz/fuzz_support.h"

#include "banner/banner_list.h"

// The banner list as the server hands it over: read into lines, each split into its fields.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const std::string& line : readBannerList(bytesOf(data, size))) {
        const BannerFields fields = splitBannerLine(line);
        isUsableBannerName(fields.fileName);
    }
    return 0;
}
