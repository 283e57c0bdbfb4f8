/*
 * Loads WMF and EMF files built by the metafile writer and checks the size and a few pixels of the
 * drawing. Most checks sample points on either side of the middle, since the red square covers
 * only the left half. The last tests use pages 30 times as large: one rectangle must still be
 * drawn, tens of thousands must end in the reader's error within the time limit.
 */
#include "editor/pictures/picture.h"
#include "editor/pictures/picture_limits.h"
#include "tests/editor/pictures/metafile_writer.h"
#include "tests/editor/pictures/picture_files.h"
#include "tests/support/error_of.h"

#include <chrono>
#include <cstdlib>

namespace {

constexpr QRgb red = qRgb(255, 0, 0);
constexpr QRgb white = qRgb(255, 255, 255);

// QRect's bottom and right are inclusive, hence the <=. Pure red has a grey value of 255 * 11 / 32
// = 87, above the threshold, so the red square does not count as dark.
int darkPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 64;
    return count;
}

class MetafilePictureTest : public PictureFilesTest {};

TEST_F(MetafilePictureTest, WmfIsDrawnAtTheSizeItsHeaderGives)
{
    const QImage picture = drawn(*loadPicture(write("square.wmf", makeWmf(false))));
    // Stops the test here on a wrong size, as the pixel reads below rely on it.
    ASSERT_EQ(picture.size(), QSize(96, 48));
    EXPECT_EQ(picture.pixel(10, 24), red);
    EXPECT_EQ(picture.pixel(40, 40), red);
    EXPECT_EQ(picture.pixel(60, 10), white);
    EXPECT_EQ(picture.pixel(90, 40), white);
}

TEST_F(MetafilePictureTest, WmfTextIsDrawnWithTheInstalledFonts)
{
    const QImage picture = drawn(*loadPicture(write("text.wmf", makeWmf(true))));
    ASSERT_EQ(picture.size(), QSize(96, 48));
    // The text starts at 800 of 1440 units, about x = 53, and the square ends at 48, so the area
    // from 50 on holds only the letter.
    EXPECT_GT(darkPixels(picture, QRect(50, 0, 46, 48)), 50);
    EXPECT_EQ(darkPixels(picture, QRect(0, 0, 48, 48)), 0);
}

TEST_F(MetafilePictureTest, EmfIsDrawnAtAboutTheSizeItsHeaderGives)
{
    const QImage picture = drawn(*loadPicture(write("square.emf", makeEmf())));
    // libemf2svg counts the header's pixel bounds without their last row and column.
    EXPECT_LE(std::abs(picture.width() - 96), 1);
    EXPECT_LE(std::abs(picture.height() - 48), 1);
    EXPECT_EQ(picture.pixel(10, 24), red);
    EXPECT_EQ(picture.pixel(60, 10), white);
    EXPECT_EQ(picture.pixel(90, 40), white);
}

// A page as large as a metafile may have, filled once: drawn in well under the time limit.
TEST_F(MetafilePictureTest, ALargePageIsDrawnWithinTheLimit)
{
    for (const auto& [name, bytes] : {std::pair{"large.wmf", makeSlowWmf(1)}, std::pair{"large.emf", makeSlowEmf(1)}}) {
        SCOPED_TRACE(name);
        const QImage picture = drawn(*loadPicture(write(name, bytes)));
        // The WMF has 1440 units at 48 to the inch: 30 inches, or 2880 pixels at 96 dpi. The EMF
        // gives 96 * 30.
        EXPECT_LE(std::abs(picture.width() - 2880), 1);
        EXPECT_LE(std::abs(picture.height() - 1440), 1);
        EXPECT_EQ(picture.pixel(1400, 700), red);
    }
}

// Thousands of full-page rectangles in a few dozen kilobytes would take many seconds to draw:
// the load gives up within its time limit instead.
TEST_F(MetafilePictureTest, AMetafileThatWouldTakeSecondsToDrawIsRefusedWithinTheLimit)
{
    using namespace std::chrono_literals;
    // Each extra rectangle takes 24 bytes in the EMF and 14 in the WMF.
    const struct {
        const char* name;
        std::string bytes;
        const char* error;
    } slow[] = {{"rectangles.emf", makeSlowEmf(40000), "Unreadable EMF file"},
                {"rectangles.wmf", makeSlowWmf(64000), "Unreadable WMF file"}};
    for (const auto& file : slow) {
        SCOPED_TRACE(file.name);
        const auto start = std::chrono::steady_clock::now();
        // The file is written inside the lambda, so the measured time includes that as well as the
        // load.
        EXPECT_EQ(errorOf([&] { loadPicture(write(file.name, file.bytes)); }), file.error);
        EXPECT_LT(std::chrono::steady_clock::now() - start, metafileDecodeLimits.time * sanitizerSlowdown + 1s);
    }
}

} // namespace
