#include "editor/pictures/readers.h"

#include "editor/pictures/picture_limits.h"
#include "toolkit/app_error.h"

#include <QBuffer>
#include <QImageReader>

QImage readWithQt(const std::string& bytes, const char* format)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    // Qt refuses allocations above this many megabytes, before decoding.
    reader.setAllocationLimit(static_cast<int>(largestPictureArea * 4 >> 20));
    // A size the header claims is judged before a reader allocates anything for it.
    if (const QSize declared = reader.size(); declared.isValid())
        requireSaneSize(declared.width(), declared.height());
    // An animation shows its first frame.
    const QImage image = reader.read();
    if (image.isNull())
        throw AppError(reader.errorString().toStdString());
    requireSaneSize(image.width(), image.height());
    return image;
}
