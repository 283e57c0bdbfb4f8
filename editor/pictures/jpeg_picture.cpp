/*
 * Opens a JPEG by its header alone and leaves decoding to the draw. Opening checks the declared
 * size against the picture limits and the file's length before the bytes move into the picture. A
 * non-zero code from the decoder leaves here as an AppError.
 */
#include "editor/pictures/readers.h"

#include "editor/pictures/jpeg_decoder.h"
#include "editor/pictures/picture_limits.h"
#include "toolkit/app_error.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

JpegData dataOf(const std::string& bytes)
{
    return {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
}

[[noreturn]] void fail(int messageCode)
{
    throw AppError("JPEG error #" + std::to_string(messageCode));
}

// Keeps the file's bytes and decodes them on every draw, straight into the target's rows.
class JpegPicture final : public Picture {
public:
    JpegPicture(std::string bytes, QSize size) : bytes_(std::move(bytes)), size_(size) {}
    QSize size() const override { return size_; }
    void drawInto(QImage& target, QColor background) const override;
    bool letsBackgroundThrough() const override { return false; }

private:
    std::string bytes_;
    QSize size_;
};

void JpegPicture::drawInto(QImage& target, QColor) const
{
    // The decoder writes four bytes a pixel through bare row pointers, so a smaller target would
    // be overrun.
    if (target.format() != QImage::Format_RGB32 || target.width() < size_.width()
        || target.height() < size_.height())
        throw std::invalid_argument("A JPEG picture is drawn into an RGB32 image of at least its size");
    std::vector<unsigned char*> rows(static_cast<std::size_t>(size_.height()));
    for (int y = 0; y < size_.height(); ++y)
        rows[y] = target.scanLine(y);
    if (const int code = decodeJpeg(dataOf(bytes_), rows.data())) {
        // A failed decode may have filled some rows; the picture's area turns white before the
        // throw, and wider or lower parts of the target stay untouched.
        for (unsigned char* row : rows)
            std::fill_n(reinterpret_cast<QRgb*>(row), size_.width(), qRgb(255, 255, 255));
        fail(code);
    }
}

} // namespace

std::unique_ptr<Picture> openJpeg(std::string bytes)
{
    int width = 0;
    int height = 0;
    if (const int code = readJpegSize(dataOf(bytes), &width, &height))
        fail(code);
    requireSaneSize(width, height);
    // For 4000 x 4000 pixels, 16,000,000 / 2048 gives 7812, so a file under 7812 bytes is refused.
    if (scansAllowed(bytes.size(), static_cast<long long>(width) * height) < 1)
        throw AppError("The JPEG file is too short for the picture's size");
    return std::make_unique<JpegPicture>(std::move(bytes), QSize(width, height));
}
