/*
 * Makes each sample's bytes once per test, then damages copies of them in four ways: cutting,
 * flipping bits, overwriting with extreme values and inserting bytes. Each copy is written, loaded
 * and, if not too large, drawn, and the outcome is tallied as refused or loaded. The random
 * choices come from one seeded generator shared by the loops, so adding or moving a draw changes
 * the mutations after it.
 */
#include "editor/pictures/picture.h"
#include "tests/editor/pictures/jpeg_writer.h"
#include "tests/editor/pictures/picture_files.h"
#include "tests/editor/pictures/sample_images.h"
#include "tests/support/gif_writer.h"
#include "toolkit/app_error.h"

#include <functional>
#include <random>

// Damaged and hostile files: thousands of deterministic mutations of good pictures, each loaded
// and drawn. A reader may refuse them with AppError; anything else, a crash, another exception,
// a hang or a sanitizer report, is a fault.

namespace {

// The extension goes into the file name that is loaded. The make function runs in SetUp, not while
// the table is built.
struct Sample {
    const char* name;
    const char* extension;
    std::function<std::string()> make;
};

GifFrame noisyFrame(int width, int height)
{
    GifFrame frame = plainFrame(width, height, 0);
    // The i * 7 adds nothing modulo 7, so the index changes every five pixels: 0 to 4 get 0, 5 to
    // 9 get 1, and 35 starts again at 0.
    for (std::size_t i = 0; i < frame.pixels.size(); ++i)
        frame.pixels[i] = static_cast<GifPixelType>((i * 7 + i / 5) % 7);
    return frame;
}

// Seven colours, one for each index noisyFrame can produce.
const std::vector<GifColorType> palette {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255},
                                         {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};

void PrintTo(const Sample& sample, std::ostream* out)
{
    *out << sample.name;
}

const Sample samples[] = {
    {"SmallGif", "gif", [] { return makeGif({12, 9, palette, {noisyFrame(12, 9)}}); }},
    {"AnimatedGif", "gif",
     [] {
         // At (3, 2) this 6 x 5 frame ends at column 9 and row 7, inside the 12 x 9 picture.
         GifFrame second = noisyFrame(6, 5);
         second.left = 3;
         second.top = 2;
         second.colours = {{9, 9, 9}, {200, 100, 0}};
         return makeGif({12, 9, palette, {noisyFrame(12, 9), second, plainFrame(12, 9, 3)}});
     }},
    {"InterlacedGif", "gif",
     [] {
         // With 19 rows each of GIF's four interlace passes has some: 3, 2, 5 and 9.
         GifFrame frame = noisyFrame(10, 19);
         frame.interlaced = true;
         return makeGif({10, 19, palette, {frame}});
     }},
    {"TransparentGif", "gif",
     [] {
         // Index 2 does occur in the frame, first at pixels 10 to 14.
         GifFrame frame = noisyFrame(9, 9);
         frame.transparentIndex = 2;
         return makeGif({9, 9, palette, {frame}});
     }},
    {"BaselineJpeg", "jpg", [] { return makeJpeg(gradient(24, 17), JpegKind::baseline); }},
    {"ProgressiveJpeg", "jpg", [] { return makeJpeg(gradient(24, 17), JpegKind::progressive); }},
};

// Larger pictures, which a damaged size field can claim, are loaded but not drawn: allocating
// their bitmaps would only measure the machine.
constexpr qint64 largestDrawnArea = qint64(1) << 22;

class PictureFuzzTest : public PictureFilesTest, public testing::WithParamInterface<Sample> {
protected:
    void SetUp() override { original_ = GetParam().make(); }

    // Loads and draws the bytes, and tells whether a reader refused them.
    bool tryLoading(const std::string& bytes, const std::string& mutation)
    {
        try {
            const auto picture = loadPicture(write(std::string("fuzz.") + GetParam().extension, bytes));
            const QSize size = picture->size();
            // Widened before multiplying: 65535 x 65535 would overflow an int. The limit is
            // 4194304 pixels, so 2048 x 2048 is still drawn.
            if (qint64(size.width()) * size.height() <= largestDrawnArea) {
                QImage bitmap = whiteBitmap(size);
                picture->drawInto(bitmap, Qt::white);
            }
            return false;
        } catch (const AppError&) {
            return true;
        } catch (const std::exception& error) {
            // Records the failure with the mutation's label and goes on, so one run can report
            // several bad mutations.
            ADD_FAILURE() << mutation << ": " << error.what();
            return true;
        }
    }

    std::string original_;
    // A fixed seed, and a new fixture for each sample, so every sample starts from the same
    // sequence and a failure can be repeated.
    std::mt19937 random_ {20240611};
    int refused_ = 0;
    int loaded_ = 0;

    void count(bool refused) { ++(refused ? refused_ : loaded_); }
    // The size must not be 0.
    std::size_t anyOffset(std::size_t size) { return random_() % size; }
};

TEST_P(PictureFuzzTest, DamagedFilesLoadOrFailWithAnError)
{
    // Damage to a file that does not load in the first place would prove nothing. This load is not
    // counted.
    ASSERT_FALSE(tryLoading(original_, "the original"));

    // Starts with the empty file. The step keeps it to about 150 cuts at most: 1000 bytes give a
    // step of 7 and 143 cuts, and below 150 bytes each length is tried.
    for (std::size_t length = 0; length < original_.size(); length += 1 + original_.size() / 150)
        count(tryLoading(original_.substr(0, length), "cut at " + std::to_string(length)));

    for (int i = 0; i < 300; ++i) {
        std::string bytes = original_;
        const int flips = 1 + static_cast<int>(random_() % 4);
        for (int f = 0; f < flips; ++f)
            bytes[anyOffset(bytes.size())] ^= static_cast<char>(1 << (random_() % 8));
        count(tryLoading(bytes, "bit flips " + std::to_string(i)));
    }

    // Values that size and count fields go wrong with.
    constexpr char extremes[] = {'\x00', '\x01', '\x7F', '\x80', '\xFF'};
    for (int i = 0; i < 100; ++i) {
        std::string bytes = original_;
        const std::size_t at = anyOffset(bytes.size());
        // Writes the same byte twice, so FF fills a 16-bit field with 65535. At the last byte only
        // one is replaced, and the file grows by one.
        bytes.replace(at, 2, 2, extremes[random_() % std::size(extremes)]);
        count(tryLoading(bytes, "extreme at " + std::to_string(at)));
    }

    for (int i = 0; i < 100; ++i) {
        std::string bytes = original_;
        const std::size_t at = anyOffset(bytes.size());
        // One to three copies of a random byte, which shift everything behind them away from its
        // expected offset.
        bytes.insert(at, 1 + random_() % 3, static_cast<char>(random_()));
        count(tryLoading(bytes, "insertion at " + std::to_string(at)));
    }

    // Both outcomes must occur, or the mutations were all too harsh or all too mild to test the
    // readers.
    EXPECT_GT(refused_, 0);
    EXPECT_GT(loaded_, 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, PictureFuzzTest, testing::ValuesIn(samples),
                         [](const testing::TestParamInfo<Sample>& info) { return info.param.name; });

} // namespace
