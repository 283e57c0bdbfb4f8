/*
 * Writes small files into the fixture's temporary folder, loads them by path and compares what is
 * drawn, pixel by pixel, with the image they were made from. The tests cover letter case in names,
 * first frames, transparency and icons with several images. The parameterised test at the end
 * takes one Refused row at a time and expects an AppError. Its rows vary either the name around
 * good data or the data under a good name.
 */
#include "editor/pictures/picture.h"
#include "tests/editor/pictures/picture_files.h"
#include "tests/editor/pictures/sample_images.h"
#include "tests/support/gif_writer.h"
#include "toolkit/app_error.h"

#include <QDataStream>
#include <QDir>

namespace {

using LoadPictureTest = PictureFilesTest;

// A GIF that loads, so where it stands in the refused table under an odd name, the name alone is
// the reason for the refusal. Width and height differ, so a size test notices them swapped.
std::string goodGif()
{
    return makeGif({3, 2, {{1, 2, 3}, {4, 5, 6}}, {plainFrame(3, 2, 1)}});
}

TEST_F(LoadPictureTest, NameThatIsOnlyTheExtensionLoads)
{
    for (const char* name : {".gif", "upper.GIF"})
        EXPECT_EQ(loadPicture(write(name, goodGif()))->size(), QSize(3, 2)) << name;
}

// White with one reddish and one bluish pixel in opposite corners. Mirroring moves both: flipped
// left to right, the reddish one would be at (4, 0). Exchanging the red and blue channels changes
// both colours too.
QImage corners()
{
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(200, 10, 20));
    image.setPixel(4, 2, qRgb(10, 20, 200));
    return image;
}

TEST_F(LoadPictureTest, WindowsBitmapAndIconLoadAtTheirSize)
{
    for (const char* format : {"bmp", "ico"}) {
        const auto picture = loadPicture(write(std::string("corners.") + format, encoded(corners(), format)));
        EXPECT_EQ(pixelsOf(drawn(*picture)), pixelsOf(corners())) << format;
    }
}

TEST_F(LoadPictureTest, PngWebpTiffAndAvifLoadAtTheirSizeInAnyLetterCase)
{
    // Quality 100 makes a WebP lossless.
    for (const auto& [name, format] : {std::pair{"corners.png", "png"}, {"CORNERS.PNG", "png"}, {"corners.webp", "webp"},
                                       {"corners.tif", "tiff"}, {"corners.TIFF", "tiff"}}) {
        const auto picture = loadPicture(write(name, encoded(corners(), format, 100)));
        EXPECT_EQ(pixelsOf(drawn(*picture)), pixelsOf(corners())) << name;
    }
    // These bytes come from avifOf instead of encoded, hence the loop of its own.
    for (const char* name : {"corners.avif", "CORNERS.Avif"})
        EXPECT_EQ(pixelsOf(drawn(*loadPicture(write(name, avifOf({corners()}))))), pixelsOf(corners())) << name;
}

QImage filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST_F(LoadPictureTest, AnAnimationShowsItsFirstFrame)
{
    // Each frame has its own colour, so showing a later frame or a mix of frames fails the
    // comparison.
    const std::vector<QImage> frames{filled({6, 4}, qRgb(200, 10, 20)), filled({6, 4}, qRgb(10, 20, 200)),
                                     filled({6, 4}, qRgb(10, 200, 20))};
    for (const auto& [name, bytes] : {std::pair{"moving.png", animatedPng(frames)}, {"moving.webp", animatedWebp(frames)},
                                      {"moving.avif", avifOf(frames)}})
        EXPECT_EQ(pixelsOf(drawn(*loadPicture(write(name, bytes)))), pixelsOf(frames.front())) << name;
}

TEST_F(LoadPictureTest, TransparentPixelsShowTheBackgroundColour)
{
    // RGB32 has no alpha, so the transparent pixel below needs the conversion.
    QImage seeThrough = corners().convertToFormat(QImage::Format_ARGB32);
    // The hidden colour is black, unlike both the background and the white bitmap, so a pixel that
    // shows either black or white is caught.
    seeThrough.setPixel(2, 1, qRgba(0, 0, 0, 0));
    const QRgb background = qRgb(10, 20, 30);
    QImage expected = corners();
    expected.setPixel(2, 1, background);
    for (const auto& [name, bytes] : {std::pair{"see-through.png", encoded(seeThrough, "png")},
                                      {"see-through.webp", encoded(seeThrough, "webp", 100)},
                                      {"see-through.avif", avifOf({seeThrough})}}) {
        const auto picture = loadPicture(write(name, bytes));
        EXPECT_TRUE(picture->letsBackgroundThrough()) << name;
        // The bitmap starts white and the background is only passed to drawInto, so the expected
        // colour at (2, 1) has to come from that argument.
        QImage shown = whiteBitmap(picture->size());
        picture->drawInto(shown, background);
        EXPECT_EQ(pixelsOf(shown), pixelsOf(expected)) << name;
    }
    EXPECT_FALSE(loadPicture(write("opaque.png", encoded(corners(), "png")))->letsBackgroundThrough());

    // An icon's transparent pixels stay white, as they always were.
    const auto icon = loadPicture(write("see-through.ico", encoded(seeThrough, "ico")));
    EXPECT_FALSE(icon->letsBackgroundThrough());
    QImage shown = whiteBitmap(icon->size());
    // Filled with the background first, so the white found at (2, 1) must have been painted by
    // drawInto and cannot be left over from the bitmap.
    shown.fill(background);
    icon->drawInto(shown, background);
    EXPECT_EQ(shown.pixel(2, 1), qRgb(255, 255, 255));
}

// An icon file holding the images one after another, each stored as PNG.
std::string iconOf(const std::vector<QImage>& images)
{
    // Kept apart because the directory comes first in the file but needs the size and position of
    // each PNG.
    QByteArray directory;
    QByteArray payload;
    QDataStream out(&directory, QIODevice::WriteOnly);
    // QDataStream writes big-endian by default; icon files are little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    // The six-byte header: reserved, type 1 for an icon, number of images.
    out << quint16(0) << quint16(1) << quint16(images.size());
    for (const QImage& image : images) {
        const std::string png = encoded(image, "png");
        // A 16-byte entry, ending in the PNG's size and its offset from the start of the file. The
        // offset uses the payload's size before this PNG is appended. With two images the first
        // PNG starts at 6 + 32 = 38, the second at 38 plus the first one's size. Width and height
        // get a byte each, so images must be at most 256 pixels a side; 256 is stored as 0, as the
        // format has it.
        out << quint8(image.width()) << quint8(image.height()) << quint8(0) << quint8(0) << quint16(1)
            << quint16(32) << quint32(png.size()) << quint32(6 + 16 * images.size() + payload.size());
        payload.append(png.data(), static_cast<qsizetype>(png.size()));
    }
    return (directory + payload).toStdString();
}

TEST_F(LoadPictureTest, IconGivesItsFirstImage)
{
    // The first image is the smaller one, so a reader that picked the largest would fail.
    QImage first(16, 16, QImage::Format_RGB32);
    first.fill(qRgb(200, 10, 20));
    QImage second(32, 32, QImage::Format_RGB32);
    second.fill(qRgb(10, 20, 200));
    const auto picture = loadPicture(write("two.ico", iconOf({first, second})));
    EXPECT_EQ(pixelsOf(drawn(*picture)), pixelsOf(first));
}

std::string text()
{
    return "This is a text file, not a picture.\n";
}

// One file that must not load. The name becomes part of the test's name, so it has to be unique
// and made of letters, digits or underscores, while file names may repeat.
struct Refused {
    const char* name;
    const char* fileName;
    // Nothing is written when null.
    std::string (*bytes)();
};

// googletest finds this by argument lookup; without it a failure would show the struct's raw
// bytes.
void PrintTo(const Refused& refused, std::ostream* out)
{
    *out << refused.name;
}

class RefusedPictureTest : public PictureFilesTest, public testing::WithParamInterface<Refused> {
protected:
    // Two rows need this folder: one writes a picture inside it, the other loads the folder
    // itself. Each test has its own fixture and so its own temporary folder, so mkdir never meets
    // an existing one.
    void SetUp() override { ASSERT_TRUE(QDir(QString::fromStdString(pathOf(""))).mkdir("folder.gif")); }
};

TEST_P(RefusedPictureTest, FailsToLoad)
{
    const Refused& refused = GetParam();
    // Null differs from a function returning an empty string: the first leaves the path as it is,
    // the second creates a file of zero bytes.
    const std::string path = refused.bytes ? write(refused.fileName, refused.bytes()) : pathOf(refused.fileName);
    EXPECT_THROW(loadPicture(path), AppError);
}

// The lambdas in the rows capture nothing, which lets them convert to the plain function pointer
// in Refused.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedPictureTest,
    testing::Values(
        // A good picture under a name no reader is chosen by.
        Refused {"NoExtension", "picture", goodGif},
        Refused {"EmptyExtension", "picture.", goodGif},
        Refused {"ExtensionWithoutAReader", "picture.xcf", goodGif},
        Refused {"ReaderExtensionNotLast", "picture.gif.txt", goodGif},
        Refused {"InAFolderNamedLikeAPicture", "folder.gif/picture", goodGif},
        // Files that cannot be read.
        Refused {"Missing", "missing.gif", nullptr},
        Refused {"Folder", "folder.gif", nullptr},
        // Data each reader rejects.
        Refused {"TextAsGif", "text.gif", text},
        Refused {"TextAsJpeg", "text.jpg", text},
        Refused {"TextAsBitmap", "text.bmp", text},
        Refused {"TextAsIcon", "text.ico", text},
        Refused {"TextAsWmf", "text.wmf", text},
        Refused {"TextAsEmf", "text.emf", text},
        Refused {"TextAsPng", "text.png", text},
        Refused {"TextAsWebp", "text.webp", text},
        Refused {"TextAsTiff", "text.tif", text},
        Refused {"TextAsAvif", "text.avif", text},
        Refused {"PngAsAvif", "png.avif", [] { return encoded(corners(), "png"); }},
        Refused {"GifAsPng", "gif.png", goodGif},
        Refused {"EmptyGif", "empty.gif", [] { return std::string(); }},
        Refused {"GifWithoutAFrame", "empty.gif", [] { return makeGif({4, 4, {{255, 0, 0}, {0, 255, 0}}, {}}); }},
        Refused {"PngAsBitmap", "png.bmp", [] { return encoded(corners(), "png"); }}),
    [](const testing::TestParamInfo<Refused>& info) { return info.param.name; });

} // namespace
