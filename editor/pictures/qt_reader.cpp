#include "editor/pictures/readers.h"

#include "editor/pictures/picture_limits.h"
#include "toolkit/app_error.h"
#include "toolkit/file_io.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <unistd.h>

namespace {

QImage readWithQt(QIODevice& device, const char* format)
{
    QImageReader reader(&device, format);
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

} // namespace

QImage readWithQt(const std::string& bytes, const char* format)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    return readWithQt(buffer, format);
}

QImage readFileWithQt(const std::string& path, const char* format)
{
    const OpenedFile opened = openRegularFile(path);
    QFile file;
    if (!file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        throw AppError("Cannot open file " + path);
    }
    return readWithQt(file, format);
}
