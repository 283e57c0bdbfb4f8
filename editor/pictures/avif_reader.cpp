#include "editor/pictures/readers.h"

#include "editor/pictures/picture_bitmap.h"
#include "editor/pictures/picture_limits.h"
#include "toolkit/app_error.h"

#include <QThread>

#include <avif/avif.h>

#include <memory>
#include <new>
#include <string>

namespace {

using Decoder = std::unique_ptr<avifDecoder, decltype(&avifDecoderDestroy)>;

void require(avifResult result, const avifDecoder& decoder)
{
    if (result == AVIF_RESULT_OK)
        return;
    if (result == AVIF_RESULT_OUT_OF_MEMORY)
        throw std::bad_alloc();
    std::string message = std::string("AVIF error: ") + avifResultToString(result);
    if (decoder.diag.error[0] != '\0')
        message += std::string(" (") + decoder.diag.error + ")";
    throw AppError(message);
}

} // namespace

QImage readAvif(const std::string& bytes)
{
    const Decoder decoder(avifDecoderCreate(), avifDecoderDestroy);
    if (!decoder)
        throw std::bad_alloc();
    decoder->maxThreads = QThread::idealThreadCount();
    decoder->imageSizeLimit = static_cast<uint32_t>(largestPictureArea);
    decoder->ignoreExif = AVIF_TRUE;
    decoder->ignoreXMP = AVIF_TRUE;
    require(avifDecoderSetIOMemory(decoder.get(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
            *decoder);
    require(avifDecoderParse(decoder.get()), *decoder);
    // The size the file declares is judged before a frame is decoded.
    requireSaneSize(decoder->image->width, decoder->image->height);
    // An animation shows its first frame.
    require(avifDecoderNextImage(decoder.get()), *decoder);

    const avifImage& frame = *decoder->image;
    requireSaneSize(frame.width, frame.height);
    // Qt's own 32-bit pixels, with the alpha byte set to opaque where the picture has none, so
    // that the editor can take them as they are.
    QImage image = newPictureBitmap(QSize(static_cast<int>(frame.width), static_cast<int>(frame.height)),
                                    decoder->alphaPresent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, &frame);
    rgb.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? AVIF_RGB_FORMAT_BGRA : AVIF_RGB_FORMAT_ARGB;
    rgb.depth = 8;
    rgb.pixels = image.bits();
    rgb.rowBytes = static_cast<uint32_t>(image.bytesPerLine());
    require(avifImageYUVToRGB(&frame, &rgb), *decoder);
    return image;
}
