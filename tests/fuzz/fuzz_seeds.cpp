/*
 * Builds small sample inputs in memory as byte strings and stores them as numbered files, one
 * folder per fuzz target. Each maker function returns a list of complete inputs, and main passes
 * that list to writeCorpus with the target's name. Where a target takes leading bytes for itself,
 * such as a format choice or move offsets, the sample starts with them, so the two must change
 * together. The pictures are made with Qt, so main creates the application object before it calls
 * the makers.
 */
#include "editor/area_line.h"
#include "output/map_file.h"
#include "tests/banner/recording_http_server.h"
#include "tests/editor/pictures/jpeg_writer.h"
#include "tests/editor/pictures/metafile_writer.h"
#include "tests/editor/pictures/sample_images.h"
#include "tests/support/gif_writer.h"

#include <QGuiApplication>
#include <QImage>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

// Writes each fuzz target's first corpus, a few small valid inputs made by the tests' own
// writers, into <folder>/<target>/.

namespace {

namespace fs = std::filesystem;

const std::vector<GifColorType> palette {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

std::vector<std::string> gifs()
{
    // Rows in interlaced order take a different path through a decoder than the plain frame of the
    // same size.
    GifFrame interlaced = plainFrame(6, 9, 2);
    interlaced.interlaced = true;
    // A second frame smaller than the 6 x 9 picture: placed at 2,1 and 3 x 2 in size, it ends at
    // 5,3, inside the picture. It brings its own two colours, the first of which is marked
    // transparent.
    GifFrame inset = plainFrame(3, 2, 1);
    inset.left = 2;
    inset.top = 1;
    inset.colours = {{9, 9, 9}, {200, 100, 0}};
    inset.transparentIndex = 0;
    inset.delay = 20;
    return {makeGif({6, 9, palette, {plainFrame(6, 9, 1)}}), makeGif({6, 9, palette, {interlaced}}),
            makeGif({6, 9, palette, {plainFrame(6, 9, 3), inset}}), tinyAnimatedGif({10, 0, 250})};
}

std::vector<std::string> jpegs()
{
    std::vector<std::string> files;
    for (JpegKind kind : {JpegKind::baseline, JpegKind::progressive, JpegKind::grayscale, JpegKind::cmyk})
        files.push_back(makeJpeg(gradient(16, 8), kind));
    return files;
}

// The first byte picks the reader: even for BMP, odd for ICO.
std::vector<std::string> bitmapsAndIcons()
{
    QImage withAlpha = gradient(8, 8).convertToFormat(QImage::Format_ARGB32);
    // One fully transparent pixel, so that the alpha channel holds more than a single value.
    withAlpha.setPixel(0, 0, qRgba(0, 0, 0, 0));
    // Built by count, because a string made from the literal "\0" would be empty and the selector
    // byte would be lost.
    const std::string bmp(1, '\0');
    const std::string ico(1, '\1');
    return {bmp + encoded(gradient(8, 5), "bmp"), bmp + encoded(withAlpha, "bmp"), ico + encoded(gradient(16, 16), "ico"),
            ico + encoded(withAlpha, "ico")};
}

// Puts the two move offsets in front of a map file, eight bytes in all, in the machine's own byte
// order, just as the map file target copies them out again.
std::string withOffsets(std::int32_t ox, std::int32_t oy, const std::string& file)
{
    std::string bytes(2 * sizeof ox, '\0');
    std::memcpy(bytes.data(), &ox, sizeof ox);
    std::memcpy(bytes.data() + sizeof ox, &oy, sizeof oy);
    return bytes + file;
}

std::vector<std::string> mapFiles()
{
    // Entries and lines pair up by position. Between them the three lines have a full, a relative
    // and an empty URL, and a target that is sometimes empty.
    const std::string file = encodeMapFile(
        {"POLY first", "RECT second", "CIRC third"},
        {buildAreaLine("POLY", "10,20,30,40,50,5", "http://a.example/", "_blank"),
         buildAreaLine("RECT", "1,2,300,400", "b.htm", ""), buildAreaLine("CIRC", "50,60,25", "", "_top")});
    // The same file twice: once without a move, once moved by offsets of opposite sign.
    return {withOffsets(0, 0, file), withOffsets(-7, 12, file)};
}

std::vector<std::string> bannerLists()
{
    // The first list is regular except for a semicolon inside its last field. The second mixes LF
    // and a lone CR as line ends, and has empty fields, a line without separators and a last line
    // without an end.
    return {"zvban1.gif;http://b.example/zvban1.gif;http://www.example/\r\n"
            "zvban2.gif;http://b.example/zvban2.gif;http://www.example/a;b\r\n",
            "one.gif;;\nno separators\rlast;x"};
}

std::vector<std::string> httpResponses()
{
    // In the second seed the target serves the text before =NEXT= at /0 and the rest at /1, so the
    // redirect leads to the second reply. The third ends its header lines with bare LF and gives
    // no Content-Length, so only the closing connection ends the body.
    return {RecordingHttpServer::response("200 OK", "GIF89a"),
            "HTTP/1.1 302 Found\r\nLocation: /1\r\n\r\n=NEXT=" + RecordingHttpServer::response("200 OK", "body"),
            "HTTP/1.0 200 OK\nServer: x\n\nbody without a length"};
}

std::vector<std::string> settingsFiles()
{
    // The doubled backslashes put QSettings' own escape text into the file, not raw bytes. The
    // second file thus stores a serialized variant where a colour is expected, and a line style
    // that is no number.
    return {"[General]\nTRANSPARENT=YES\nBGCOLOR=12632256\nLNCOLOR=255\nLNSTYLE=2\n",
            "[General]\nTRANSPARENT=NO\nBGCOLOR=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\nLNCOLOR=-1\nLNSTYLE=x\n"};
}

std::vector<std::string> bannerGifs()
{
    // The second frame covers only part of the 12 x 8 picture, from 3,2 to 7,5, so stepping has to
    // combine it with the first.
    GifFrame inset = plainFrame(4, 3, 2);
    inset.left = 3;
    inset.top = 2;
    inset.delay = 5;
    return {tinyAnimatedGif({10, 20, 0}), makeGif({12, 8, palette, {plainFrame(12, 8, 1), inset}})};
}

// Each of Qt's readers with and without transparency; TIFF also packed and in the other byte order.
std::vector<std::string> picturesWithQt(const char* format)
{
    QImage withAlpha = gradient(8, 8).convertToFormat(QImage::Format_ARGB32);
    withAlpha.setPixel(0, 0, qRgba(0, 0, 0, 0));
    std::vector<std::string> files = {encoded(gradient(8, 5), format), encoded(withAlpha, format)};
    // Wrapped in a string_view to compare the characters; == on two char pointers would compare
    // addresses.
    if (std::string_view(format) == "tiff") {
        // These two use a colour table, with eight bits and one bit a pixel, where the gradients
        // above store full colours.
        files.push_back(encoded(gradient(8, 5).convertToFormat(QImage::Format_Indexed8), format));
        files.push_back(encoded(gradient(8, 5).convertToFormat(QImage::Format_Mono), format));
    }
    if (std::string_view(format) == "webp")
        files.push_back(encoded(gradient(8, 5), format, 100));
    return files;
}

// A still picture with and without transparency, and an animation of two frames.
std::vector<std::string> avifs()
{
    QImage withAlpha = gradient(8, 8).convertToFormat(QImage::Format_ARGB32);
    withAlpha.setPixel(0, 0, qRgba(0, 0, 0, 0));
    // The second frame is the first one flipped top to bottom, at the same size.
    return {avifOf({gradient(8, 5)}), avifOf({withAlpha}), avifOf({gradient(6, 4), gradient(6, 4).mirrored()})};
}

// The first byte picks the reader: even for SVG, odd for gzip-compressed SVG.
std::vector<std::string> svgs()
{
    const std::string shapes =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="20" height="10">)svg"
        R"svg(<defs><linearGradient id="g"><stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/>)svg"
        R"svg(</linearGradient></defs><rect width="20" height="10" fill="url(#g)"/><circle cx="5" cy="5" r="4"/>)svg"
        R"svg(<path d="M1 1 L19 9 Q10 0 1 9 Z" stroke="green"/><text x="2" y="8" font-size="6">Map</text>)svg"
        R"svg(<g transform="rotate(10)"><polygon points="1,1 9,1 5,9" fill-opacity="0.5"/></g></svg>)svg";
    // Has no width or height, so the picture's size can only come from the viewBox.
    const std::string viewBox =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 4"><rect width="8" height="4"/></svg>)svg";
    // The selector byte stays outside the compressed data, since the target strips it before
    // reading.
    return {std::string(1, '\0') + shapes, std::string(1, '\0') + viewBox, std::string(1, '\1') + gzipped(shapes)};
}

// Writes the files as seed0, seed1 and so on. An existing folder is accepted and a seed of the
// same name is replaced, but other files in it stay.
void writeCorpus(const fs::path& folder, const std::string& target, const std::vector<std::string>& files)
{
    const fs::path corpus = folder / target;
    fs::create_directories(corpus);
    for (std::size_t i = 0; i < files.size(); ++i)
        std::ofstream(corpus / ("seed" + std::to_string(i)), std::ios::binary) << files[i];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds <folder>\n";
        return 2;
    }
    // Must be set before the application object is built, as Qt picks its platform then. A value
    // the caller has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const fs::path folder(argv[1]);
    writeCorpus(folder, "fuzz_gif", gifs());
    writeCorpus(folder, "fuzz_jpeg", jpegs());
    writeCorpus(folder, "fuzz_bmp_ico", bitmapsAndIcons());
    writeCorpus(folder, "fuzz_png", picturesWithQt("png"));
    writeCorpus(folder, "fuzz_webp", picturesWithQt("webp"));
    writeCorpus(folder, "fuzz_tiff", picturesWithQt("tiff"));
    writeCorpus(folder, "fuzz_svg", svgs());
    writeCorpus(folder, "fuzz_avif", avifs());
    writeCorpus(folder, "fuzz_wmf", {makeWmf(false), makeWmf(true)});
    writeCorpus(folder, "fuzz_emf", {makeEmf()});
    writeCorpus(folder, "fuzz_map_file", mapFiles());
    writeCorpus(folder, "fuzz_banner_list", bannerLists());
    writeCorpus(folder, "fuzz_http_response", httpResponses());
    writeCorpus(folder, "fuzz_settings", settingsFiles());
    writeCorpus(folder, "fuzz_banner_gif", bannerGifs());
    return 0;
}
