/*
 * Carries a painted SVG page between processes as one string: a PageSize, then the rows of 32-bit
 * premultiplied pixels from the top, without padding. paintSvgPage writes this layout and
 * svgPageImage reads it back, so the two must change together. A page of 2 x 3 pixels takes 8 + 2
 * * 4 * 3 = 32 bytes.
 */
#include "editor/pictures/svg_page.h"

#include "editor/pictures/picture_bitmap.h"
#include "editor/pictures/picture_limits.h"
#include "toolkit/app_error.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cstring>

namespace {

struct PageSize {
    std::int32_t width;
    std::int32_t height;
};

} // namespace

std::string paintSvgPage(const QByteArray& svg, const char* failure)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        throw AppError(failure);
    const QSize size = renderer.defaultSize();
    // Checked before the image is allocated and painted, as the document itself declares this
    // size.
    requireSaneSize(size.width(), size.height(), largestMetafileArea);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw AppError(failure);
    // A new QImage is uninitialised; without the fill, unpainted parts would show leftover memory.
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

QImage svgPageImage(const std::string& page, const char* failure)
{
    PageSize size{};
    if (page.size() < sizeof size)
        throw AppError(failure);
    std::memcpy(&size, page.data(), sizeof size);
    // The size is checked again on this side, before the byte count and the allocation depend on
    // it.
    requireSaneSize(size.width, size.height, largestMetafileArea);
    const std::size_t rowBytes = std::size_t(size.width) * sizeof(QRgb);
    if (page.size() != sizeof size + rowBytes * std::size_t(size.height))
        throw AppError(failure);
    QImage image = newPictureBitmap(QSize(size.width, size.height), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), page.data() + sizeof size + rowBytes * std::size_t(y), rowBytes);
    return image;
}
