#include "editor/pictures/readers.h"

#include "editor/pictures/picture_bitmap.h"
#include "editor/pictures/picture_limits.h"
#include "toolkit/app_error.h"
#include "toolkit/file_io.h"
#include "toolkit/isolated_child.h"
#include "toolkit/shared_region.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <webp/decode.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include <unistd.h>

namespace {

// A header of a few bytes may claim a chunk, a frame or a block of metadata of gigabytes, which
// Qt's readers allocate as claimed: the reading runs in a child process, whose memory is held
// to what the header reading needs and then to what a picture of the size it found needs.
constexpr std::size_t headerMemory = std::size_t(64) << 20;
// The most bytes a pixel takes as Qt decodes it (16-bit colour with alpha), and twice as much
// for the reader's own rows and a conversion.
constexpr std::size_t largestBytesPerPixel = 8;
constexpr std::size_t decodingBytesPerPixel = 2 * largestBytesPerPixel;
// A raster picture may be large: its limit is of size, not of time, but a reader caught in a
// loop is still stopped.
constexpr IsolationLimits qtDecodeLimits{std::chrono::minutes(2),
                                         std::size_t(largestPictureArea) * decodingBytesPerPixel + headerMemory};

// What the child hands back: how the image Qt made lies in the shared region, and its colour
// table. Its rows are in the region.
struct ImageHeader {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t format = 0;
    std::int32_t colours = 0;
    std::int64_t bytesPerLine = 0;
};

// A still WebP picture decoded by libwebp straight into the region, as Qt's reader decodes it
// (32-bit, alpha kept when the picture has one); nothing for an animation, which Qt's reader
// reads, its first frame then copied.
std::optional<QImage> readWebpInto(QIODevice& device, SharedRegion& region)
{
    limitChildMemory(headerMemory + std::size_t(std::max<qint64>(device.size(), 0)));
    const QByteArray bytes = device.readAll();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const auto size = static_cast<std::size_t>(bytes.size());
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(data, size, &features) != VP8_STATUS_OK || features.has_animation) {
        device.seek(0);
        return std::nullopt;
    }
    requireSaneSize(features.width, features.height);
    const std::size_t rowBytes = std::size_t(features.width) * 4;
    const std::size_t pixelBytes = rowBytes * std::size_t(features.height);
    if (pixelBytes > region.capacity())
        throw AppError("The picture is too large");
    limitChildMemory(headerMemory + std::size_t(bytes.size()) + pixelBytes);
    auto* pixels = reinterpret_cast<std::uint8_t*>(region.data());
    if (!WebPDecodeBGRAInto(data, size, pixels, pixelBytes, static_cast<int>(rowBytes)))
        throw AppError("Unable to read image data");
    return QImage(pixels, features.width, features.height, static_cast<qsizetype>(rowBytes),
                  features.has_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// Reads the picture into the region: straight into it when the reader takes the image it is
// given, as Qt's readers do for an image of the size and format they make; else copied there.
QImage readInChild(QIODevice& device, const char* format, SharedRegion& region)
{
    if (std::string_view(format) == "webp") {
        if (std::optional<QImage> still = readWebpInto(device, region))
            return *still;
    }
    limitChildMemory(headerMemory);
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    // Qt refuses allocations above this many megabytes, before decoding.
    reader.setAllocationLimit(static_cast<int>(largestPictureArea * 4 >> 20));
    // A size the header claims is judged before a reader allocates anything for it.
    QImage image;
    if (const QSize declared = reader.size(); declared.isValid()) {
        requireSaneSize(declared.width(), declared.height());
        limitChildMemory(headerMemory + std::size_t(declared.width()) * std::size_t(declared.height())
                                            * decodingBytesPerPixel);
        const QImage::Format made = reader.imageFormat();
        const qsizetype rowBytes = QImage(declared.width(), 1, made).bytesPerLine();
        if (made != QImage::Format_Invalid && std::size_t(rowBytes) * std::size_t(declared.height()) <= region.capacity())
            image = QImage(reinterpret_cast<uchar*>(region.data()), declared.width(), declared.height(), rowBytes, made);
    } else {
        limitChildMemory(qtDecodeLimits.memoryBytes);
    }
    // An animation shows its first frame.
    if (!reader.read(&image))
        throw AppError(reader.errorString().toStdString());
    requireSaneSize(image.width(), image.height());
    return image;
}

std::string imageMessage(const QImage& image, SharedRegion& region)
{
    const std::size_t rowBytes = static_cast<std::size_t>(image.bytesPerLine());
    if (rowBytes * std::size_t(image.height()) > region.capacity())
        throw AppError("The picture is too large");
    if (image.constBits() != reinterpret_cast<const uchar*>(region.data())) {
        region.takeFirst(rowBytes * std::size_t(image.height()));
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(region.data() + rowBytes * std::size_t(y), image.constScanLine(y), rowBytes);
    }
    const QList<QRgb> colours = image.colorTable();
    const ImageHeader header{image.width(), image.height(), static_cast<std::int32_t>(image.format()),
                             static_cast<std::int32_t>(colours.size()), static_cast<std::int64_t>(rowBytes)};
    std::string message(reinterpret_cast<const char*>(&header), sizeof header);
    message.append(reinterpret_cast<const char*>(colours.constData()), colours.size() * sizeof(QRgb));
    return message;
}

// The picture over the region's memory, which it keeps for as long as any copy of it lives.
QImage imageFromMessage(std::string_view message, const std::shared_ptr<SharedRegion>& region)
{
    const char* const failure = "Unreadable picture";
    ImageHeader header;
    if (message.size() < sizeof header)
        throw AppError(failure);
    std::memcpy(&header, message.data(), sizeof header);
    message.remove_prefix(sizeof header);
    requireSaneSize(header.width, header.height);
    if (header.format <= QImage::Format_Invalid || header.format >= QImage::NImageFormats || header.colours < 0
        || header.colours > 256 || message.size() != std::size_t(header.colours) * sizeof(QRgb))
        throw AppError(failure);
    const auto format = static_cast<QImage::Format>(header.format);
    const std::int64_t fewestRowBytes =
        (std::int64_t(header.width) * QImage::toPixelFormat(format).bitsPerPixel() + 7) / 8;
    if (header.bytesPerLine < fewestRowBytes || header.bytesPerLine % 4 != 0
        || std::uint64_t(header.bytesPerLine) * std::uint64_t(header.height) > region->capacity())
        throw AppError(failure);
    QList<QRgb> colours(header.colours);
    if (!colours.isEmpty())
        std::memcpy(colours.data(), message.data(), colours.size() * sizeof(QRgb));
    region->keepFirst(std::size_t(header.bytesPerLine) * std::size_t(header.height));
    QImage image(reinterpret_cast<uchar*>(region->data()), header.width, header.height,
                 static_cast<qsizetype>(header.bytesPerLine), format,
                 [](void* kept) { delete static_cast<std::shared_ptr<SharedRegion>*>(kept); },
                 new std::shared_ptr<SharedRegion>(region));
    image.setColorTable(colours);
    return image;
}

// The reader's plugin is loaded here, before the fork: loading a library in the child could
// meet a lock another thread held at the fork.
void loadReaderOf(const char* format)
{
    static std::set<std::string> loaded;
    if (!loaded.insert(format).second)
        return;
    QBuffer nothing;
    nothing.open(QIODevice::ReadOnly);
    QImageReader(&nothing, format).canRead();
}

QImage readIsolated(const std::function<QImage(SharedRegion&)>& read, const char* format)
{
    loadReaderOf(format);
    const auto region = std::make_shared<SharedRegion>(std::size_t(largestPictureArea) * largestBytesPerPixel);
    const std::string message =
        decodeIsolated([&] { return imageMessage(read(*region), *region); }, qtDecodeLimits, "Unreadable picture");
    return imageFromMessage(message, region);
}

} // namespace

QImage readWithQt(const std::string& bytes, const char* format)
{
    return readIsolated(
        [&](SharedRegion& region) {
            QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
            QBuffer buffer(&data);
            buffer.open(QIODevice::ReadOnly);
            return readInChild(buffer, format, region);
        },
        format);
}

QImage readFileWithQt(const std::string& path, const char* format)
{
    const OpenedFile opened = openRegularFile(path);
    QFile file;
    if (!file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        throw AppError("Cannot open file " + path);
    }
    return readIsolated([&](SharedRegion& region) { return readInChild(file, format, region); }, format);
}
