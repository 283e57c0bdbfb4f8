#include "editor/pictures/readers.h"

#include "editor/pictures/picture_bitmap.h"
#include "editor/pictures/isolated_decode.h"
#include "editor/pictures/picture_limits.h"
#include "toolkit/app_error.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>

#include <emf2svg.h>

// libemf2svg turns the records into SVG; Qt SVG paints that at the size it declares.
// libemf2svg crashes on some damaged files, so it runs in a child process (isolated_decode.h),
// which hands back the SVG text.

namespace {

struct FreeText {
    void operator()(char* text) const { std::free(text); }
};

// Runs in the child: no Qt here.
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

} // namespace

QImage readEmf(std::string& bytes)
{
    const std::string svg = decodeIsolated([&bytes] { return convertToSvg(bytes); },
                                           metafileDecodeLimits(bytes.size()), "Unreadable EMF file");
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    if (!renderer.isValid())
        throw AppError("Unreadable EMF file");
    const QSize size = renderer.defaultSize();
    requireSaneSize(size.width(), size.height(), largestMetafileArea);
    QImage image = newPictureBitmap(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}
