#include "editor/pictures/picture.h"

#include "editor/pictures/image_picture.h"
#include "editor/pictures/picture_bitmap.h"
#include "editor/pictures/readers.h"
#include "toolkit/app_error.h"
#include "toolkit/file_io.h"

#include <QFileInfo>

#include <algorithm>
#include <new>
#include <string_view>

namespace {

std::unique_ptr<Picture> decoded(QImage image)
{
    return std::make_unique<ImagePicture>(std::move(image));
}

struct Reader {
    std::string_view extension;
    std::unique_ptr<Picture> (*read)(std::string bytes);
};

constexpr Reader readers[] = {
    {"gif", [](std::string bytes) { return decoded(readGifFirstFrame(bytes)); }},
    {"jpg", openJpeg},
    {"jpeg", openJpeg},
    {"bmp", [](std::string bytes) { return decoded(readWithQt(bytes, "bmp")); }},
    {"ico", [](std::string bytes) { return decoded(readWithQt(bytes, "ico")); }},
    {"wmf", [](std::string bytes) { return decoded(readWmf(bytes)); }},
    {"emf", [](std::string bytes) { return decoded(readEmf(bytes)); }},
    {"png", [](std::string bytes) { return decoded(readWithQt(bytes, "png")); }},
    {"webp", [](std::string bytes) { return decoded(readWithQt(bytes, "webp")); }},
    {"tif", [](std::string bytes) { return decoded(readWithQt(bytes, "tiff")); }},
    {"tiff", [](std::string bytes) { return decoded(readWithQt(bytes, "tiff")); }},
    {"svg", [](std::string bytes) { return decoded(readSvg(bytes)); }},
    {"svgz", [](std::string bytes) { return decoded(readSvg(bytes)); }},
    {"avif", [](std::string bytes) { return decoded(readAvif(bytes)); }},
};

// The text after the last "." of the file name, in lower case; empty without a ".".
std::string extensionOf(const std::string& path)
{
    std::string extension = QFileInfo(QString::fromStdString(path)).suffix().toStdString();
    std::ranges::transform(extension, extension.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return extension;
}

const Reader* readerFor(std::string_view extension)
{
    const auto reader = std::ranges::find(readers, extension, &Reader::extension);
    return reader == std::end(readers) ? nullptr : reader;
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
    if (!readerFor(extension))
        throw AppError("No picture reader for the file " + path);
    try {
        return readPicture(readWholeFile(path), extension);
    } catch (const std::bad_alloc&) {
        throw PictureMemoryError("Not enough memory for the picture " + path);
    }
}

std::unique_ptr<Picture> readPicture(std::string bytes, std::string_view extension)
{
    const Reader* reader = readerFor(extension);
    if (!reader)
        throw AppError("No picture reader for the extension " + std::string(extension));
    return reader->read(std::move(bytes));
}
