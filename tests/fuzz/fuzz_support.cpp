#include "tests/fuzz/fuzz_support.h"

#include "editor/pictures/picture.h"
#include "toolkit/app_error.h"

#include <QGuiApplication>

#include <memory>
#include <new>

namespace {

// Pictures larger than this, 1024 x 1024, load but are not drawn: filling their bitmaps would
// spend the fuzzer's time without reaching more of a decoder. The picture tests draw the large
// hostile files kept in replay/.
constexpr qint64 largestDrawnArea = qint64(1) << 20;

} // namespace

void loadAndDrawPicture(const std::uint8_t* data, std::size_t size, std::string_view extension)
{
    startApplication<QGuiApplication>();
    try {
        const std::unique_ptr<Picture> picture = readPicture(bytesOf(data, size), extension);
        const QSize pictureSize = picture->size();
        if (qint64(pictureSize.width()) * pictureSize.height() > largestDrawnArea)
            return;
        QImage bitmap(pictureSize, QImage::Format_RGB32);
        bitmap.fill(Qt::white);
        picture->drawInto(bitmap, Qt::white);
    } catch (const AppError&) {
    } catch (const std::bad_alloc&) {
    }
}
