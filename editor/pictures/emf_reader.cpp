#include "editor/pictures/readers.h"

#include "editor/pictures/isolated_decode.h"
#include "editor/pictures/picture_bitmap.h"
#include "editor/pictures/picture_limits.h"
#include "toolkit/app_error.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>
#include <cstring>

#include <emf2svg.h>

// libemf2svg turns the records into SVG, which Qt SVG paints at the size it declares. Both run
// in a child process (isolated_decode.h): libemf2svg crashes on some damaged files, and the
// painting of a few kilobytes of records can take many seconds, which the child's time limit
// cuts short. The child hands back the page's size and its pixels.
//
// The child paints with Qt: only the raster painter and the fonts, which no thread of the
// editor but the one that forks (the user interface's) uses, so none of their locks can be
// held at the fork.

namespace {

struct FreeText {
    void operator()(char* text) const { std::free(text); }
};

struct PageSize {
    std::int32_t width;
    std::int32_t height;
};

std::string convertToSvg(std::string& bytes)
{
    generatorOptions options {};
    options.svgDelimiter = true;
    char* written = nullptr;
    std::size_t length = 0;
    const int converted = emf2svg(bytes.data(), bytes.size(), &written, &length, &options);
    const std::unique_ptr<char, FreeText> svg(written);
    if (!converted || !svg)
        throw AppError("Unreadable EMF file");
    return std::string(svg.get(), length);
}

// Runs in the child.
std::string drawPage(std::string& bytes)
{
    QSvgRenderer renderer(QByteArray::fromStdString(convertToSvg(bytes)));
    if (!renderer.isValid())
        throw AppError("Unreadable EMF file");
    const QSize size = renderer.defaultSize();
    requireSaneSize(size.width(), size.height(), largestMetafileArea);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw AppError("Unreadable EMF file");
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    const PageSize page{size.width(), size.height()};
    std::string result(sizeof page, '\0');
    std::memcpy(result.data(), &page, sizeof page);
    for (int y = 0; y < image.height(); ++y)
        result.append(reinterpret_cast<const char*>(image.constScanLine(y)), std::size_t(image.width()) * sizeof(QRgb));
    return result;
}

} // namespace

QImage readEmf(std::string& bytes)
{
    const std::string page =
        decodeIsolated([&bytes] { return drawPage(bytes); }, metafileDecodeLimits, "Unreadable EMF file");
    PageSize size{};
    if (page.size() < sizeof size)
        throw AppError("Unreadable EMF file");
    std::memcpy(&size, page.data(), sizeof size);
    requireSaneSize(size.width, size.height, largestMetafileArea);
    const std::size_t rowBytes = std::size_t(size.width) * sizeof(QRgb);
    if (page.size() != sizeof size + rowBytes * std::size_t(size.height))
        throw AppError("Unreadable EMF file");
    QImage image = newPictureBitmap(QSize(size.width, size.height), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), page.data() + sizeof size + rowBytes * std::size_t(y), rowBytes);
    return image;
}
