#include "editor/pictures/readers.h"

#include "editor/pictures/picture_bitmap.h"
#include "editor/pictures/picture_limits.h"
#include "toolkit/app_error.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>

#include <emf2svg.h>

namespace {

struct FreeText {
    void operator()(char* text) const { std::free(text); }
};

} // namespace

// libemf2svg turns the records into SVG; Qt SVG paints that at the size it declares.
QImage readEmf(std::string& bytes)
{
    generatorOptions options {};
    options.svgDelimiter = true;
    char* written = nullptr;
    std::size_t length = 0;
    const int converted = emf2svg(bytes.data(), bytes.size(), &written, &length, &options);
    const std::unique_ptr<char, FreeText> svg(written);
    if (!converted || !svg)
        throw AppError("Unreadable EMF file");

    QSvgRenderer renderer(QByteArray(svg.get(), static_cast<qsizetype>(length)));
    if (!renderer.isValid())
        throw AppError("Unreadable EMF file");
    const QSize size = renderer.defaultSize();
    requireSaneSize(size.width(), size.height());
    QImage image = newPictureBitmap(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}
