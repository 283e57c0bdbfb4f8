/*
 * Picks a reader for a picture by its extension from one constant table and wraps what it decodes
 * as a Picture. A path goes through extensionOf and readerFor to readFile, which either leaves the
 * file to Qt or reads all of it into memory first. Bytes already in memory take the shorter way
 * through readPicture, which looks in the same table. loadPicture runs the readers that use a
 * child process directly and hands the others to workAside.
 */
#include "editor/pictures/picture.h"

#include "editor/pictures/image_picture.h"
#include "editor/pictures/picture_bitmap.h"
#include "editor/pictures/readers.h"
#include "toolkit/app_error.h"
#include "toolkit/aside_work.h"
#include "toolkit/file_io.h"

#include <QFileInfo>

#include <algorithm>
#include <new>
#include <string_view>

namespace {

using Backdrop = ImagePicture::Backdrop;

std::unique_ptr<Picture> decoded(QImage image, Backdrop backdrop = Backdrop::White)
{
    return std::make_unique<ImagePicture>(std::move(image), backdrop);
}

// Plain or gzip-compressed alike.
std::unique_ptr<Picture> openSvg(std::string bytes)
{
    return decoded(readSvg(bytes), Backdrop::Background);
}

// A reader takes the file's bytes, or, for a kind Qt reads, names Qt's format: Qt then reads
// a file piece by piece, as it decodes, instead of the whole file first.
struct Reader {
    std::string_view extension;
    // Each table entry sets either this or qtFormat. Callers test qtFormat first and then call
    // read without a check, so an entry with neither would call a null pointer.
    std::unique_ptr<Picture> (*read)(std::string bytes) = nullptr;
    const char* qtFormat = nullptr;
    Backdrop qtBackdrop = Backdrop::White;
    // Decodes in a child process, which it waits for itself.
    bool inChild = false;
};

// No extension occurs twice, so the order matters only to pictureExtensions, which lists them as
// they stand here.
constexpr Reader readers[] = {
    {"gif", [](std::string bytes) { return decoded(readGifFirstFrame(bytes)); }},
    {"jpg", openJpeg},
    {"jpeg", openJpeg},
    {.extension = "bmp", .qtFormat = "bmp", .inChild = true},
    {.extension = "ico", .qtFormat = "ico", .inChild = true},
    {.extension = "wmf", .read = [](std::string bytes) { return decoded(readWmf(bytes)); }, .inChild = true},
    {.extension = "emf", .read = [](std::string bytes) { return decoded(readEmf(bytes)); }, .inChild = true},
    {.extension = "png", .qtFormat = "png", .qtBackdrop = Backdrop::Background, .inChild = true},
    {.extension = "webp", .qtFormat = "webp", .qtBackdrop = Backdrop::Background, .inChild = true},
    {.extension = "tif", .qtFormat = "tiff", .qtBackdrop = Backdrop::Background, .inChild = true},
    {.extension = "tiff", .qtFormat = "tiff", .qtBackdrop = Backdrop::Background, .inChild = true},
    {.extension = "svg", .read = openSvg, .inChild = true},
    {.extension = "svgz", .read = openSvg, .inChild = true},
    {"avif", [](std::string bytes) { return decoded(readAvif(bytes), Backdrop::Background); }},
};

// The text after the last "." of the file name, in lower case; empty without a ".".
std::string extensionOf(const std::string& path)
{
    std::string extension = QFileInfo(QString::fromStdString(path)).suffix().toStdString();
    // Only ASCII capitals change, whatever the locale: "Map.PNG" gives "png", while the bytes of
    // other UTF-8 letters stay as they are.
    std::ranges::transform(extension, extension.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return extension;
}

const Reader* readerFor(std::string_view extension)
{
    // The match is exact, so the extension must already be in lower case; an empty one matches
    // nothing. The result points into the static table and stays valid.
    const auto reader = std::ranges::find(readers, extension, &Reader::extension);
    return reader == std::end(readers) ? nullptr : reader;
}

std::unique_ptr<Picture> readFile(const std::string& path, const Reader& reader)
{
    if (reader.qtFormat)
        return decoded(readFileWithQt(path, reader.qtFormat), reader.qtBackdrop);
    return reader.read(readWholeFile(path));
}

} // namespace

std::vector<std::string> pictureExtensions()
{
    std::vector<std::string> extensions;
    for (const Reader& reader : readers)
        extensions.emplace_back(reader.extension);
    return extensions;
}

bool hasPictureReaderFor(const std::string& path)
{
    return readerFor(extensionOf(path)) != nullptr;
}

std::unique_ptr<Picture> loadPicture(const std::string& path)
{
    const std::string extension = extensionOf(path);
    const Reader* reader = readerFor(extension);
    if (!reader)
        throw AppError("No picture reader for the file " + path);
    try {
        // The fork has to happen on the calling thread: paintSvgPage relies on no other thread of
        // the editor using Qt's fonts.
        if (reader->inChild)
            return readFile(path, *reader);
        // The lambda holds its own copy of the path and a pointer into the static table, so it
        // refers to no local of this call.
        return workAside<std::unique_ptr<Picture>>([path, reader] { return readFile(path, *reader); });
    } catch (const std::bad_alloc&) {
        // Gives a failed allocation the type that callers can tell from an unreadable file, and
        // adds the path.
        throw PictureMemoryError("Not enough memory for the picture " + path);
    }
}

// The extension is looked up as given, so "PNG" finds no reader here. Nothing goes through
// workAside, and std::bad_alloc is not translated.
std::unique_ptr<Picture> readPicture(std::string bytes, std::string_view extension)
{
    const Reader* reader = readerFor(extension);
    if (!reader)
        throw AppError("No picture reader for the extension " + std::string(extension));
    if (reader->qtFormat)
        return decoded(readWithQt(bytes, reader->qtFormat), reader->qtBackdrop);
    return reader->read(std::move(bytes));
}
