/*
 * Describes small GIFs in code, writes them to disk and checks that what loadPicture reads and
 * draws matches the description pixel by pixel. The fixture's load carries a description through
 * makeGif, write, loadPicture and drawn, and the parameterised suites compare the resulting image
 * with expected colours, row order or size. The truncation suite works on the encoded bytes
 * instead, because it has to cut them between or inside frames before loading. Comparisons are
 * exact, since GIF stores palette indices without loss.
 */
#include "editor/pictures/picture.h"
#include "tests/editor/pictures/picture_files.h"
#include "tests/support/gif_writer.h"
#include "toolkit/app_error.h"

namespace {

constexpr GifColorType red {255, 0, 0};
constexpr GifColorType green {0, 255, 0};
constexpr GifColorType blue {0, 0, 255};
constexpr GifColorType yellow {255, 255, 0};

// qRgb sets alpha to 255, so comparing with these values also requires the drawn pixel to be
// opaque.
QRgb rgb(GifColorType colour)
{
    return qRgb(colour.Red, colour.Green, colour.Blue);
}

class GifPictureTest : public PictureFilesTest {
protected:
    QImage load(const GifDescription& description) const { return drawn(*loadPicture(write("picture.gif", makeGif(description)))); }
};

struct Colours {
    const char* name;
    GifDescription file;
    QSize size;
    std::vector<QRgb> pixels;
};

void PrintTo(const Colours& colours, std::ostream* out)
{
    *out << colours.name;
}

class GifColoursTest : public GifPictureTest, public testing::WithParamInterface<Colours> {};

TEST_P(GifColoursTest, DrawsTheFirstFramesColours)
{
    const QImage picture = load(GetParam().file);
    EXPECT_EQ(picture.size(), GetParam().size);
    EXPECT_EQ(pixelsOf(picture), GetParam().pixels);
}

constexpr QRgb black = qRgb(0, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Files, GifColoursTest,
    testing::Values(
        // An animated file gives its first frame at the frame's own size, not the screen's.
        Colours {"FirstFrameAtItsOwnSize",
                 {20,
                  16,
                  {red, green, blue},
                  {{.left = 3, .top = 2, .width = 7, .height = 5, .pixels = std::vector<GifPixelType>(35, 1)},
                   plainFrame(20, 16, 2)}},
                 {7, 5},
                 std::vector<QRgb>(35, rgb(green))},
        Colours {"TransparentIndexKeepsItsColourTableColour",
                 {3, 1, {red, green, blue}, {{.width = 3, .height = 1, .pixels = {0, 1, 2}, .transparentIndex = 1}}},
                 {3, 1},
                 {rgb(red), rgb(green), rgb(blue)}},
        Colours {"LocalColourMapBeforeTheGlobalOne",
                 {2, 1, {red, green}, {{.width = 2, .height = 1, .pixels = {0, 1}, .colours = {blue, yellow}}}},
                 {2, 1},
                 {rgb(blue), rgb(yellow)}},
        // Two colours give the smallest code size, two bits, so indices 2 and 3 can be stored.
        Colours {"IndicesBeyondTheColourMapAreBlack",
                 {4, 1, {red, green}, {{.width = 4, .height = 1, .pixels = {0, 1, 2, 3}}}},
                 {4, 1},
                 {rgb(red), rgb(green), black, black}}),
    [](const testing::TestParamInfo<Colours>& info) { return info.param.name; });

class GifRowOrderTest : public GifPictureTest, public testing::WithParamInterface<bool> {};

TEST_P(GifRowOrderTest, RowsComeOutInPictureOrder)
{
    // Eleven rows: the passes of an interlaced frame do not divide them evenly.
    constexpr int height = 11;
    // Every row gets a colour of its own, so a row in the wrong place shows up as a wrong colour.
    // Row 3, for instance, is {60, 195, 77}. Red climbs to 200 and green falls to 55 over the
    // eleven rows; from fourteen rows on they would no longer fit a byte.
    std::vector<GifColorType> palette;
    GifFrame frame = plainFrame(2, height, 0);
    for (int y = 0; y < height; ++y) {
        palette.push_back({static_cast<GifByteType>(20 * y), static_cast<GifByteType>(255 - 20 * y), 77});
        frame.pixels[2 * y] = frame.pixels[2 * y + 1] = static_cast<GifPixelType>(y);
    }
    // The pixels are described in picture order whether or not the frame is interlaced; only this
    // flag differs between the two runs, and the expected rows stay the same.
    frame.interlaced = GetParam();
    const QImage picture = load({2, height, palette, {frame}});
    for (int y = 0; y < height; ++y)
        EXPECT_EQ(picture.pixel(1, y), rgb(palette[y])) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(InterlacedOrNot, GifRowOrderTest, testing::Bool());

struct Cut {
    const char* name;
    // Bytes kept, counted from the end of the first frame.
    int keptAfterFirstFrame;
    bool loads;
};

void PrintTo(const Cut& cut, std::ostream* out)
{
    *out << cut.name;
}

class TruncatedGifTest : public GifPictureTest, public testing::WithParamInterface<Cut> {};

TEST_P(TruncatedGifTest, LoadsWhenItsFirstFrameIsWhole)
{
    GifFrame first = plainFrame(16, 16, 0);
    // Each row starts one index further on than the row above: row 0 runs 0, 3, 2, 1 and row 1
    // begins with 1, as 16 * 7 + 13 = 125 leaves 1. Pixels lost or shifted by one place or one row
    // therefore change the colours.
    for (std::size_t i = 0; i < first.pixels.size(); ++i)
        first.pixels[i] = static_cast<GifPixelType>((i * 7 + i / 16 * 13) % 4);
    const GifDescription animated {16, 16, {red, green, blue, yellow}, {first, plainFrame(16, 16, 2)}};
    const GifDescription single {16, 16, animated.colours, {first}};
    // Both files agree up to the single frame's trailer.
    const int firstFrameEnd = static_cast<int>(makeGif(single).size()) - 1;
    const std::string whole = makeGif(animated);
    const int kept = firstFrameEnd + GetParam().keptAfterFirstFrame;
    // Guards the test itself: if the animated file were no longer than the cut, substr would
    // return it whole and nothing would be truncated.
    ASSERT_LT(kept, static_cast<int>(whole.size()));
    const std::string path = write("cut.gif", whole.substr(0, static_cast<std::size_t>(kept)));

    if (!GetParam().loads) {
        EXPECT_THROW(loadPicture(path), AppError);
        return;
    }
    const QImage picture = drawn(*loadPicture(path));
    // Stops on a wrong size, because the loop below would otherwise ask for pixels outside the
    // image.
    ASSERT_EQ(picture.size(), QSize(16, 16));
    for (std::size_t i = 0; i < first.pixels.size(); ++i)
        ASSERT_EQ(picture.pixel(static_cast<int>(i % 16), static_cast<int>(i / 16)),
                  rgb(animated.colours[first.pixels[i]]));
}

INSTANTIATE_TEST_SUITE_P(Cuts, TruncatedGifTest,
                         testing::Values(Cut {"InsideTheSecondFrame", 14, true},
                                         Cut {"RightAfterTheFirstFrame", 0, true},
                                         Cut {"InsideTheFirstFrame", -20, false}),
                         [](const testing::TestParamInfo<Cut>& info) { return info.param.name; });

} // namespace
