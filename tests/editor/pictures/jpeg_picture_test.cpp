/*
 * Encodes two-coloured test pictures as JPEGs, damages some of them byte by byte, and checks what
 * loading and drawing make of them. Loading has to succeed once the header can be read, so errors
 * in the scans appear only when drawInto decodes the pixels, and they carry libjpeg's message
 * number. Colours are compared through near, since JPEG is lossy, while bitmaps that must be
 * identical are compared exactly. The damaging helpers rely on markerAt to find the segments they
 * alter.
 */
#include "editor/pictures/picture.h"
#include "tests/editor/pictures/jpeg_writer.h"
#include "tests/editor/pictures/picture_files.h"
#include "tests/support/error_of.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>
#include <jerror.h>

namespace {

constexpr QRgb red = qRgb(220, 30, 40);
constexpr QRgb blue = qRgb(20, 60, 210);

// Left half red, right half blue.
QImage twoColours(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(red);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            picture.setPixel(x, y, blue);
    return picture;
}

// The stored word, alpha byte included, which an RGB32 image must keep at 0xff.
QRgb storedWord(const QImage& image, int x, int y)
{
    // QImage::pixel reports RGB32 pixels as opaque whatever their top byte holds, so the word is
    // read straight from the scan line. The image must have 32-bit pixels, and x is not checked.
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

// Colour channels may each be off by up to 10, but alpha must be exactly 255. For an expected red
// of 220, 210 passes and 209 fails; the failure message shows both words in hexadecimal.
testing::AssertionResult near(QRgb actual, QRgb expected)
{
    const int tolerance = 10;
    if (qAlpha(actual) == 255 && std::abs(qRed(actual) - qRed(expected)) <= tolerance
        && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
}

// Returns the offset of the marker's 0xFF byte. This is a plain byte search that does not follow
// segment lengths, and it starts at from itself, so a caller looking for the next marker must step
// past the previous one. Throwing keeps npos from being used as an index.
std::size_t markerAt(const std::string& bytes, unsigned char marker, std::size_t from = 0)
{
    const std::size_t at = bytes.find(std::string {'\xFF', static_cast<char>(marker)}, from);
    if (at == std::string::npos)
        throw std::runtime_error("marker missing from the test JPEG");
    return at;
}

class JpegPictureTest : public PictureFilesTest {};

struct Kind {
    const char* name;
    JpegKind kind;
    QRgb left;
    QRgb right;
};

void PrintTo(const Kind& kind, std::ostream* out)
{
    *out << kind.name;
}

class JpegColoursTest : public JpegPictureTest, public testing::WithParamInterface<Kind> {};

TEST_P(JpegColoursTest, DrawsTheColoursOfTheFile)
{
    const auto picture = loadPicture(write("colours.jpg", makeJpeg(twoColours(32, 16), GetParam().kind)));
    const QImage bitmap = drawn(*picture);
    // Columns 4 and 27 lie well inside their halves, 12 and 11 pixels from the edge at column 16,
    // where compression may blend the two colours.
    EXPECT_TRUE(near(storedWord(bitmap, 4, 8), GetParam().left));
    EXPECT_TRUE(near(storedWord(bitmap, 27, 8), GetParam().right));
}

// qGray weighs red, green and blue by 11, 16 and 5 out of 32, which makes the grey halves 96 and
// 69. They are 27 apart, so the tolerance of 10 cannot mistake one for the other.
INSTANTIATE_TEST_SUITE_P(
    Kinds, JpegColoursTest,
    testing::Values(Kind {"Baseline", JpegKind::baseline, red, blue},
                    Kind {"Progressive", JpegKind::progressive, red, blue},
                    Kind {"Grayscale", JpegKind::grayscale, qRgb(qGray(red), qGray(red), qGray(red)),
                          qRgb(qGray(blue), qGray(blue), qGray(blue))},
                    Kind {"Cmyk", JpegKind::cmyk, red, blue}),
    [](const testing::TestParamInfo<Kind>& info) { return info.param.name; });

TEST_F(JpegPictureTest, ExtensionInAnyLetterCaseLoadsTheJpegReader)
{
    const std::string bytes = makeJpeg(twoColours(24, 10), JpegKind::baseline);
    for (const char* name : {"a.JPG", "b.Jpg", "c.JPEG", "d.jpeg", "e.jPeG"})
        EXPECT_EQ(loadPicture(write(name, bytes))->size(), QSize(24, 10)) << name;
}

struct Damage {
    const char* name;
    JpegKind kind;
    // Spoils the data after the header, if the file is not hostile as it is.
    std::string (*spoil)(std::string bytes);
    J_MESSAGE_CODE error;
};

// A second frame header after the image's only scan; libjpeg finds it when the rows are done.
std::string secondFrameHeader(std::string bytes)
{
    const std::size_t frame = markerAt(bytes, 0xC0);
    // The big-endian length after the marker counts its own two bytes but not the marker's, hence
    // the length + 2 copied below. The casts stop bytes above 0x7F from turning negative.
    const std::size_t length = (static_cast<unsigned char>(bytes[frame + 2]) << 8) + static_cast<unsigned char>(bytes[frame + 3]);
    // Searching only the last two bytes finds the end marker itself, and throws if the file does
    // not finish with one.
    const std::size_t end = markerAt(bytes, 0xD9, bytes.size() - 2);
    return bytes.insert(end, bytes.substr(frame, length + 2));
}

// The second scan of a progressive file asks for coefficients 63 down to 1.
std::string backwardScan(std::string bytes)
{
    // The + 2 steps over the first scan's marker, so the search finds the second.
    const std::size_t scan = markerAt(bytes, 0xDA, markerAt(bytes, 0xDA) + 2);
    const std::size_t components = static_cast<unsigned char>(bytes[scan + 4]);
    // A scan header holds the marker, a length, the component count and two bytes per component,
    // then the first and last coefficient. With one component these are at scan + 7 and scan + 8.
    // Overwriting them in place leaves every length valid.
    bytes[scan + 5 + 2 * components] = 63;
    bytes[scan + 6 + 2 * components] = 1;
    return bytes;
}

// The test always calls spoil, so a file that is hostile as encoded still needs a function here.
std::string asWritten(std::string bytes)
{
    return bytes;
}

void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.name;
}

class DamagedJpegTest : public JpegPictureTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedJpegTest, LoadsFromTheHeaderAndFailsWhenDrawnLeavingTheBitmapWhite)
{
    const std::string bytes = GetParam().spoil(makeJpeg(twoColours(40, 24), GetParam().kind));
    const auto picture = loadPicture(write("damaged.jpg", bytes));
    ASSERT_EQ(picture->size(), QSize(40, 24));

    // Whatever the bitmap held, a failed decode leaves it white.
    QImage bitmap(picture->size(), QImage::Format_RGB32);
    // A colour found neither in the picture nor in the expected result, so an untouched bitmap
    // cannot pass for a whitened one.
    bitmap.fill(qRgb(1, 2, 3));
    EXPECT_EQ(errorOf([&] { picture->drawInto(bitmap, Qt::white); }), "JPEG error #" + std::to_string(GetParam().error));
    EXPECT_EQ(pixelsOf(bitmap), pixelsOf(whiteBitmap(picture->size())));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedJpegTest,
                         testing::Values(Damage {"SecondFrameHeader", JpegKind::baseline, secondFrameHeader, JERR_SOF_DUPLICATE},
                                         Damage {"BackwardScan", JpegKind::progressive, backwardScan, JERR_BAD_PROGRESSION},
                                         // Each scan passes over the whole image: a huge one would take hours.
                                         Damage {"MoreScansThanAnyEncoderWrites", JpegKind::scanByScan, asWritten,
                                                 JERR_BAD_PROGRESSION}),
                         [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST_F(JpegPictureTest, FileCutShortIsDrawnAsFarAsItGoes)
{
    const std::string bytes = makeJpeg(twoColours(32, 256), JpegKind::baseline);
    const std::size_t scan = markerAt(bytes, 0xDA);
    // Cuts halfway between the scan marker and the end of the file: with the marker at 600 in 1000
    // bytes, 800 are kept. The header stays whole, so the full size is still known, and only row
    // 2, far above the cut, is checked for colour.
    const auto picture = loadPicture(write("cut.jpg", bytes.substr(0, (scan + bytes.size()) / 2)));
    ASSERT_EQ(picture->size(), QSize(32, 256));
    const QImage bitmap = drawn(*picture);
    EXPECT_TRUE(near(storedWord(bitmap, 4, 2), red));
    EXPECT_TRUE(near(storedWord(bitmap, 27, 2), blue));
}

TEST_F(JpegPictureTest, NotAJpegFailsToLoadWithTheDecodersError)
{
    // Without a start-of-image marker there is no header to read, so here the error comes from
    // loading, not from drawing.
    EXPECT_EQ(errorOf([this] { loadPicture(write("text.jpg", "just some text\n")); }),
              "JPEG error #" + std::to_string(JERR_NO_SOI));
}

TEST_F(JpegPictureTest, DrawsAgainAfterItsFileIsGone)
{
    const std::string path = write("gone.jpg", makeJpeg(twoColours(16, 8), JpegKind::baseline));
    const auto picture = loadPicture(path);
    const QImage first = drawn(*picture);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
    // The path can no longer be opened, so this draw depends on what the picture kept from
    // loading. Decoding the same data twice gives the same pixels, so no tolerance is needed.
    EXPECT_EQ(pixelsOf(drawn(*picture)), pixelsOf(first));
}

TEST_F(JpegPictureTest, RefusesATargetTooSmallToHoldIt)
{
    const auto picture = loadPicture(write("small.jpg", makeJpeg(twoColours(16, 8), JpegKind::baseline)));
    QImage narrow = whiteBitmap(QSize(15, 8));
    EXPECT_THROW(picture->drawInto(narrow, Qt::white), std::invalid_argument);
    // Large enough in pixels, but with three bytes to each instead of four: a row has 48 bytes of
    // pixels where RGB32 needs 64.
    QImage wrongFormat(16, 8, QImage::Format_RGB888);
    EXPECT_THROW(picture->drawInto(wrongFormat, Qt::white), std::invalid_argument);
}

} // namespace
