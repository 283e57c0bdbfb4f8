#include "editor/pictures/picture.h"
#include "tests/editor/pictures/picture_files.h"
#include "tests/support/error_of.h"
#include "toolkit/isolated_child.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <zlib.h>

// Files of a few bytes, or a tenth of a megabyte, whose chunks or directories claim hundreds of
// megabytes or gigabytes: a reader allocates what they claim, so they are read apart from the
// editor, whose own memory stays where it was. Each is refused, or read without what it claims,
// quickly.

namespace {

using namespace std::chrono_literals;

std::string bigEndian(std::uint32_t value)
{
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// A PNG chunk as it should be, its length and CRC right.
std::string pngChunk(const std::string& type, const std::string& data)
{
    const std::string typed = type + data;
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
    return bigEndian(static_cast<std::uint32_t>(data.size())) + typed + bigEndian(crc);
}

std::string pngStart(std::uint32_t width, std::uint32_t height)
{
    // 8-bit RGB.
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", bigEndian(width) + bigEndian(height) + std::string("\x08\x02\0\0\0", 5));
}

// A chunk that claims far more bytes than the file holds: the file ends after its type.
std::string pngClaiming(const std::string& type)
{
    return pngStart(1, 1) + bigEndian(0x7A000000) + type;
}

std::string deflated(const std::string& bytes)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
              static_cast<uLong>(bytes.size()), 9);
    out.resize(size);
    return out;
}

// A picture of one pixel with a comment of 128 megabytes compressed into a tenth of a megabyte.
std::string pngWithCompressedText()
{
    return pngStart(1, 1) + pngChunk("zTXt", std::string("Comment\0\0", 9) + deflated(std::string(128 << 20, ' ')))
        + pngChunk("IDAT", deflated(std::string(4, '\0'))) + pngChunk("IEND", "");
}

// 16000 pixels square, under the picture limit, with a few bytes of pixels.
std::string pngFarLargerThanItsData()
{
    return pngStart(16000, 16000) + pngChunk("IDAT", deflated(std::string(100, '\0'))) + pngChunk("IEND", "");
}

std::string littleEndian16(std::uint16_t value)
{
    return {char(value), char(value >> 8)};
}

std::string littleEndian32(std::uint32_t value)
{
    return littleEndian16(std::uint16_t(value)) + littleEndian16(std::uint16_t(value >> 16));
}

// An uncompressed grey TIFF of 16000 pixels square whose one strip lies beyond the file's end.
std::string tiffFarLargerThanItsData()
{
    const auto entry = [](std::uint16_t tag, std::uint16_t type, std::uint32_t value) {
        return littleEndian16(tag) + littleEndian16(type) + littleEndian32(1) + littleEndian32(value);
    };
    const std::vector<std::string> entries = {
        entry(256, 4, 16000),     entry(257, 4, 16000), entry(258, 3, 8),   entry(259, 3, 1),
        entry(262, 3, 1),         entry(273, 4, 4096),  entry(277, 3, 1),   entry(278, 4, 16000),
        entry(279, 4, 256000000),
    };
    std::string tiff = "II*" + std::string(1, '\0') + littleEndian32(8) + littleEndian16(std::uint16_t(entries.size()));
    for (const std::string& e : entries)
        tiff += e;
    return tiff + littleEndian32(0);
}

// The largest size WebP can say, within the picture limit, with no pixels to it.
std::string webpFarLargerThanItsData()
{
    std::ifstream file(ARVELLE_FUZZ_REPLAY_DIR "/fuzz_webp/16383-pixels-square-in-a-few-bytes.webp", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The most memory the process has held since the last reset, and its memory now, in bytes.
std::int64_t statusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stoll(line.substr(field.size() + 1)) * 1024;
    }
    return -1;
}

void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Bomb {
    const char* name;
    const char* extension;
    std::string (*bytes)();
    bool loads = false;
};

void PrintTo(const Bomb& bomb, std::ostream* out)
{
    *out << bomb.name;
}

class BombPictureTest : public PictureFilesTest, public testing::WithParamInterface<Bomb> {};

TEST_P(BombPictureTest, IsRefusedWithoutTheEditorsMemoryGrowing)
{
    const Bomb& bomb = GetParam();
    const std::string path = write(std::string("bomb.") + bomb.extension, bomb.bytes());
    resetPeakMemory();
    const std::int64_t before = statusBytes("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    const std::string error = errorOf([&] { loadPicture(path); });
    if (bomb.loads)
        EXPECT_EQ(error, "no error");
    else
        EXPECT_NE(error, "no error");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s * sanitizerSlowdown);
    EXPECT_LT(statusBytes("VmHWM") - before, std::int64_t(64) << 20);
}

INSTANTIATE_TEST_SUITE_P(
    Bombs, BombPictureTest,
    testing::Values(Bomb{"PngTextOfTwoGigabytes", "png", [] { return pngClaiming("tEXt"); }},
                    Bomb{"PngProfileOfTwoGigabytes", "png", [] { return pngClaiming("iCCP"); }},
                    Bomb{"PngCompressedTextOf128Megabytes", "png", pngWithCompressedText, true},
                    Bomb{"Png16000SquareInAFewBytes", "png", pngFarLargerThanItsData},
                    Bomb{"Webp16383SquareInAFewBytes", "webp", webpFarLargerThanItsData},
                    Bomb{"Tiff16000SquareWithoutItsStrip", "tif", tiffFarLargerThanItsData}),
    [](const testing::TestParamInfo<Bomb>& info) { return info.param.name; });

} // namespace
