/*
 * Checks how SVG drawings are loaded: the size they get, what they may refer to and when they are
 * refused. Nearly all tests start from the same small drawing, corners(), write it to a file with
 * some change, load it and compare pixels with a picture made without any SVG. A reference that
 * was followed would cover the corners or change a colour, so the pixels alone tell whether it
 * was. The last test expects an exact error message within a time limit instead.
 */
#include "editor/pictures/picture.h"
#include "tests/editor/pictures/picture_files.h"
#include "tests/editor/pictures/sample_images.h"
#include "tests/support/error_of.h"
#include "toolkit/isolated_child.h"

#include <QDir>
#include <QImage>

#include <chrono>
#include <string>

namespace {

constexpr QRgb white = qRgb(255, 255, 255);
// The same colours as the fills in corners(): 200, 10, 20 is #c80a14 and 10, 20, 200 is #0a14c8.
constexpr QRgb red = qRgb(200, 10, 20);
constexpr QRgb blue = qRgb(10, 20, 200);

// A 5 x 3 drawing: a red pixel at the top left and a blue one at the bottom right on nothing.
std::string corners(const std::string& sizeAttributes = R"(width="5" height="3")", const std::string& more = {})
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )" + sizeAttributes
        + R"(><rect x="0" y="0" width="1" height="1" fill="#c80a14"/><rect x="4" y="2" width="1" height="1" fill="#0a14c8"/>)"
        + more + "</svg>";
}

QImage expectedCorners()
{
    // The pixels the drawing leaves uncovered are expected white, as a transparent drawing comes
    // out over white.
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(white);
    image.setPixel(0, 0, red);
    image.setPixel(4, 2, blue);
    return image;
}

class SvgPictureTest : public PictureFilesTest {};

TEST_F(SvgPictureTest, IsDrawnAtItsOwnSizeOrItsViewBoxsOverWhite)
{
    // The second drawing has a viewBox but no width or height, and its name ends in capitals; the
    // third is gzip-compressed.
    for (const auto& [name, bytes] : {std::pair{std::string("sized.svg"), corners()},
                                      {"viewbox.SVG", corners(R"(viewBox="0 0 5 3")")},
                                      {"packed.svgz", gzipped(corners())}}) {
        const auto picture = loadPicture(write(name, bytes));
        EXPECT_EQ(pixelsOf(drawn(*picture)), pixelsOf(expectedCorners())) << name;
    }
}

TEST_F(SvgPictureTest, APictureOutsideTheFileIsNeverReadOneInsideItIsDrawn)
{
    // Green appears nowhere in corners() and the picture is as large as the drawing, so wherever
    // it is drawn it hides both corners.
    QImage green(5, 3, QImage::Format_RGB32);
    green.fill(qRgb(0, 160, 0));
    const std::string outside = write("outside.png", encoded(green, "png"));
    const std::string inside = "data:image/png;base64," + QByteArray::fromStdString(encoded(green, "png")).toBase64().toStdString();
    const std::string greenSheet = write("green.css", "rect { fill: #00a000 }");
    // A drawing held in the file that names the outside picture itself.
    const std::string heldDrawing = "data:image/svg+xml;base64,"
        + QByteArray::fromStdString(corners(R"(width="5" height="3")", R"(<image xlink:href=")" + outside
                                                                           + R"(" width="5" height="3"/>)"))
              .toBase64()
              .toStdString();
    // A name relative to the folder the editor runs in.
    const QString workingFolder = QDir::currentPath();
    // With the test's own folder as the working folder, a bare "outside.png" would be found if
    // names were looked up there.
    QDir::setCurrent(QString::fromStdString(pathOf("")));
    // Each of these must leave the corners as they are. The one with DATA: in capitals holds its
    // picture in the file, yet is expected to be left out too; substr(22) takes off the lower-case
    // "data:image/png;base64," so that the prefix can be written anew. The last hides the outside
    // name one drawing deeper.
    for (const std::string& image : {R"(<image href=")" + outside + R"(" width="5" height="3"/>)",
                                     R"(<image xlink:href=")" + outside + R"(" width="5" height="3"/>)",
                                     R"(<image xlink:href="file://)" + outside + R"(" width="5" height="3"/>)",
                                     std::string(R"(<image xlink:href="outside.png" width="5" height="3"/>)"),
                                     std::string(R"(<image xlink:href="DATA:image/png;base64,)") + inside.substr(22)
                                         + R"(" width="5" height="3"/>)",
                                     R"(<image xlink:href=")" + heldDrawing + R"(" width="5" height="3"/>)"}) {
        const auto picture = loadPicture(write("refers.svg", corners(R"(width="5" height="3")", image)));
        EXPECT_EQ(pixelsOf(drawn(*picture)), pixelsOf(expectedCorners())) << image;
    }
    // Its one rectangle is black unless the style sheet is read.
    const auto styled = loadPicture(write("styled.svg", R"(<?xml-stylesheet type="text/css" href=")" + greenSheet
                                                            + R"("?><svg xmlns="http://www.w3.org/2000/svg" width="5")"
                                                              R"( height="3"><rect width="5" height="3"/></svg>)"));
    // A rectangle without a fill is black by default; the style sheet would make it green.
    EXPECT_EQ(drawn(*styled).pixel(2, 1), qRgb(0, 0, 0));
    // The working folder belongs to the whole process, so it is put back for whatever runs next.
    QDir::setCurrent(workingFolder);
    const auto picture = loadPicture(
        write("holds.svg", corners(R"(width="5" height="3")", R"(<image xlink:href=")" + inside + R"(" width="5" height="3"/>)")));
    // The middle pixel lies under neither corner, so it would be white if the held picture were
    // left out.
    EXPECT_EQ(drawn(*picture).pixel(2, 1), qRgb(0, 160, 0));
}

TEST_F(SvgPictureTest, HostileDrawingsAreRefusedWithinTheMetafileLimits)
{
    // Each rectangle covers the whole page and takes 32 bytes of text, so the file is about 32 MB
    // and drawing it in full would fill 400 x 400 pixels a million times.
    std::string million = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400">)";
    for (int i = 0; i < 1'000'000; ++i)
        million += R"(<rect width="400" height="400"/>)";
    million += "</svg>";
    const struct {
        const char* what;
        std::string bytes;
        const char* name;
        std::string error;
    } cases[] = {
        {"a million elements", million, "million.svg", "Unreadable SVG file"},
        {"a page far larger than any drawing", corners(R"(width="100000" height="100000")"), "huge.svg",
         "The picture is too large"},
        {"a compressed file that grows beyond any drawing", gzipped(std::string(100 << 20, ' ')), "bomb.svgz",
         "The picture is too large"},
        {"no SVG", "This is a text file, not a picture.\n", "text.svg", "Unreadable SVG file"},
        {"a compressed file cut short", gzipped(corners()).substr(0, 40), "cut.svgz", "Unreadable SVG file"},
    };
    // The compressed file holds 100 MiB of spaces, which gzip packs into a tiny part of that, so
    // its size on disk gives no hint. The one cut to 40 bytes has lost the end of its data and its
    // trailer.
    for (const auto& c : cases) {
        const std::string path = write(c.name, c.bytes);
        // Started after the file is written, so that only the loading counts against the three
        // seconds, which are stretched by sanitizerSlowdown.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(errorOf([&] { loadPicture(path); }), c.error) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3) * sanitizerSlowdown) << c.what;
    }
}

} // namespace
