#include "editor/pictures/picture.h"
#include "tests/editor/pictures/picture_files.h"
#include "tests/support/error_of.h"
#include "toolkit/isolated_child.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <jerror.h>

// Hostile files kept from fuzzing (tests/fuzz/replay): each is refused with the load's or the
// first draw's error, without allocating what its header claims and within about a second; the
// bound allows for a busy machine, and for sanitizers as the metafile time limit does. Each of
// them once took 13 to 20 seconds.

namespace {

using namespace std::chrono_literals;

struct Hostile {
    const char* name;
    const char* file; // below the replay folder
    std::string loadError; // empty: it loads, and the first draw ends with drawError
    std::string drawError = {};
};

void PrintTo(const Hostile& hostile, std::ostream* out)
{
    *out << hostile.name;
}

const std::string badProgression = "JPEG error #" + std::to_string(JERR_BAD_PROGRESSION);

class HostilePictureTest : public testing::TestWithParam<Hostile> {};

TEST_P(HostilePictureTest, IsRefusedQuickly)
{
    const Hostile& hostile = GetParam();
    const std::string path = std::string(ARVELLE_FUZZ_REPLAY_DIR "/") + hostile.file;
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<Picture> picture;
    EXPECT_EQ(errorOf([&] { picture = loadPicture(path); }), hostile.loadError.empty() ? "no error" : hostile.loadError);
    if (picture) {
        QImage bitmap = whiteBitmap(picture->size());
        EXPECT_EQ(errorOf([&] { picture->drawInto(bitmap, Qt::white); }), hostile.drawError);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s * sanitizerSlowdown);
}

INSTANTIATE_TEST_SUITE_P(
    ReplayCases, HostilePictureTest,
    testing::Values(
        Hostile{"Gif65535Square", "fuzz_gif/65535-pixels-square.gif", "The picture is too large"},
        Hostile{"Jpeg60000Square", "fuzz_jpeg/60000-pixels-square.jpg", "The picture is too large"},
        Hostile{"JpegFarLargerThanItsBytes", "fuzz_jpeg/16384-pixels-square-in-a-few-hundred-bytes.jpg",
                "The JPEG file is too short for the picture's size"},
        Hostile{"Jpeg499EmptyScansOverMorePixelsThanTheFileCouldCode",
                "fuzz_jpeg/499-empty-scans-over-4000-pixels-square.jpg",
                "The JPEG file is too short for the picture's size"},
        Hostile{"Jpeg499EmptyScans", "fuzz_jpeg/499-empty-scans-over-2000-pixels-square.jpg", "", badProgression},
        Hostile{"JpegThousandsOfScans", "fuzz_jpeg/2000-scans.jpg", "", badProgression},
        Hostile{"Png65535Square", "fuzz_png/65535-pixels-square.png", "The picture is too large"},
        Hostile{"PngCutOffInItsPixels", "fuzz_png/cut-off-in-its-pixels.png", "Unable to read image data"},
        // The largest size WebP can say, within the picture limit, with no pixels to it.
        Hostile{"Webp16383SquareInAFewBytes", "fuzz_webp/16383-pixels-square-in-a-few-bytes.webp",
                "Unable to read image data"},
        Hostile{"Tiff100000Square", "fuzz_tiff/100000-pixels-square.tif", "The picture is too large"},
        Hostile{"Avif65535Square", "fuzz_avif/65535-pixels-square.avif",
                "AVIF error: BMFF parsing failed (Item ID [1] dimensions are too large [65535x65535])"},
        Hostile{"AvifCutOffInItsData", "fuzz_avif/cut-off-in-its-data.avif",
                "AVIF error: BMFF parsing failed (Exceeded avifIO's sizeHint, possibly truncated data)"},
        Hostile{"Wmf16000Square", "fuzz_wmf/page-of-16000-pixels-square.wmf", "The picture is too large"},
        Hostile{"WmfObjectTableOfGigabytes", "fuzz_wmf/object-table-of-three-gigabytes.wmf", "Unreadable WMF file"},
        Hostile{"WmfTextForSeconds", "fuzz_wmf/text-taking-twenty-seconds.wmf", "Unreadable WMF file"},
        Hostile{"WmfSelectsAnObjectNeverCreated", "fuzz_wmf/selects-an-object-never-created-then-writes-text.wmf",
                "", "no error"}),
    [](const testing::TestParamInfo<Hostile>& info) { return info.param.name; });

} // namespace
