/*
 * Builds picture files in memory, as byte strings, for tests to write out and load. Still pictures
 * go through Qt's writers, gzip through zlib and AVIF through libavif, while the animated PNG and
 * WebP are put together chunk by chunk. For those two, encoded() compresses each frame as a still
 * file, and its pixel data is lifted into the new container. The small helpers write numbers in
 * the byte order each container wants, high byte first for PNG and low byte first for WebP. The
 * functions that take frames need at least one.
 */
#include "tests/editor/pictures/sample_images.h"

#include <QBuffer>
#include <QByteArray>

#include <avif/avif.h>
#include <zlib.h>

QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Red rises to the right, green downwards, and blue is the product wrapped at 256. The integer
    // division keeps red and green below 255: at width 4 the reds are 0, 63, 127 and 191.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x * y) % 256));
    return image;
}

std::string encoded(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes.toStdString();
}

std::string gzipped(const std::string& bytes)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives the most the output can take, so the single deflate call with Z_FINISH
    // has room to end the stream.
    std::string out(deflateBound(&stream, bytes.size()) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Without this cut the unused zeros of the buffer would follow the gzip trailer.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string avifOf(const std::vector<QImage>& frames, bool lossless)
{
    avifEncoder* encoder = avifEncoderCreate();
    encoder->speed = AVIF_SPEED_FASTEST;
    encoder->maxThreads = 2;
    if (lossless) {
        encoder->minQuantizer = encoder->maxQuantizer = AVIF_QUANTIZER_LOSSLESS;
        encoder->minQuantizerAlpha = encoder->maxQuantizerAlpha = AVIF_QUANTIZER_LOSSLESS;
    }
    // Each frame is added below with a duration of 1, so it lasts a tenth of a second.
    encoder->timescale = 10;
    const avifAddImageFlags flags = frames.size() == 1 ? AVIF_ADD_IMAGE_FLAG_SINGLE : AVIF_ADD_IMAGE_FLAG_NONE;
    for (const QImage& frame : frames) {
        // Lossless needs full-resolution colour stored as it is, without the YUV matrix.
        avifImage* image = avifImageCreate(static_cast<uint32_t>(frame.width()), static_cast<uint32_t>(frame.height()),
                                           8, lossless ? AVIF_PIXEL_FORMAT_YUV444 : AVIF_PIXEL_FORMAT_YUV420);
        if (lossless)
            image->matrixCoefficients = AVIF_MATRIX_COEFFICIENTS_IDENTITY;
        image->yuvRange = AVIF_RANGE_FULL;
        // rgb only points into this copy, so it must live until the conversion to YUV is done.
        QImage pixels = frame.convertToFormat(QImage::Format_RGBA8888);
        avifRGBImage rgb;
        avifRGBImageSetDefaults(&rgb, image);
        rgb.format = AVIF_RGB_FORMAT_RGBA;
        rgb.depth = 8;
        // A frame without alpha gets no alpha plane, rather than one that is opaque throughout.
        rgb.ignoreAlpha = frame.hasAlphaChannel() ? AVIF_FALSE : AVIF_TRUE;
        rgb.pixels = pixels.bits();
        rgb.rowBytes = static_cast<uint32_t>(pixels.bytesPerLine());
        avifImageRGBToYUV(image, &rgb);
        avifEncoderAddImage(encoder, image, 1, flags);
        avifImageDestroy(image);
    }
    avifRWData output = AVIF_DATA_EMPTY;
    avifEncoderFinish(encoder, &output);
    // The bytes are copied out first, since avifRWDataFree releases the buffer they are in.
    std::string bytes(reinterpret_cast<const char*>(output.data), output.size);
    avifRWDataFree(&output);
    avifEncoderDestroy(encoder);
    return bytes;
}

namespace {

std::string bigEndian32(quint32 value)
{
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// Low byte first, cut to the given number of bytes: 399 in three bytes is 8F 01 00.
std::string littleEndian(quint32 value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += char(value >> (8 * i));
    return out;
}

std::string pngChunk(const std::string& type, const std::string& data)
{
    // The checksum covers the type and the data, but the length written in front counts the data
    // alone.
    const std::string typed = type + data;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    return bigEndian32(static_cast<quint32>(data.size())) + typed + bigEndian32(static_cast<quint32>(crc));
}

// The data of the PNG's chunks of the type, joined.
std::string pngChunkData(const std::string& png, const std::string& type)
{
    std::string data;
    // Starts past the 8-byte signature. Each chunk has 12 bytes besides its data: length, type and
    // checksum. A writer may split the pixels over several IDAT chunks, hence the joining.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        // The casts to quint8 keep bytes above 127 from turning negative before they are shifted.
        const auto length = static_cast<std::size_t>(quint8(png[at]) << 24 | quint8(png[at + 1]) << 16
                                                     | quint8(png[at + 2]) << 8 | quint8(png[at + 3]));
        if (png.compare(at + 4, 4, type) == 0)
            data += png.substr(at + 8, length);
        at += 12 + length;
    }
    return data;
}

std::string frameControl(quint32 sequence, const QImage& frame)
{
    // The frame lies at offset 0, 0, shows for 1/10 second and replaces what was there.
    return pngChunk("fcTL", bigEndian32(sequence) + bigEndian32(quint32(frame.width()))
                                + bigEndian32(quint32(frame.height())) + bigEndian32(0) + bigEndian32(0)
                                + std::string{0, 1, 0, 10, 0, 0});
}

} // namespace

std::string animatedPng(const std::vector<QImage>& frames)
{
    const std::string first = encoded(frames.front(), "png");
    // The file has just this one header, so the other frames must encode to the first one's size,
    // depth and colour type. The 0 after the frame count means endless repetition.
    std::string png = first.substr(0, 8) + pngChunk("IHDR", pngChunkData(first, "IHDR"))
                      + pngChunk("acTL", bigEndian32(quint32(frames.size())) + bigEndian32(0));
    // fcTL and fdAT chunks share one count, and IDAT takes no number: two frames give fcTL 0,
    // IDAT, fcTL 1, fdAT 2.
    quint32 sequence = 0;
    png += frameControl(sequence++, frames.front()) + pngChunk("IDAT", pngChunkData(first, "IDAT"));
    for (std::size_t i = 1; i < frames.size(); ++i) {
        png += frameControl(sequence++, frames[i]);
        png += pngChunk("fdAT", bigEndian32(sequence++) + pngChunkData(encoded(frames[i], "png"), "IDAT"));
    }
    return png + pngChunk("IEND", "");
}

std::string animatedWebp(const std::vector<QImage>& frames)
{
    const auto chunk = [](const std::string& type, const std::string& data) {
        // Chunks start at even offsets, so odd data gets a zero byte that the length leaves out.
        return type + littleEndian(quint32(data.size()), 4) + data + (data.size() % 2 ? std::string(1, '\0') : "");
    };
    const QImage& first = frames.front();
    // Animation flag; the canvas's width and height less one.
    std::string body = chunk("VP8X", std::string{0x02, 0, 0, 0} + littleEndian(quint32(first.width() - 1), 3)
                                         + littleEndian(quint32(first.height() - 1), 3));
    body += chunk("ANIM", std::string(4, '\xff') + littleEndian(0, 2));
    for (const QImage& frame : frames) {
        // A lossless WebP of one frame is RIFF, WEBP and then the frame's VP8L chunk.
        const std::string still = encoded(frame, "webp", 100);
        // Offset 0, 0, the size less one, 100 milliseconds and no flags; substr(12) drops the
        // still file's RIFF header and keeps its chunks.
        body += chunk("ANMF", littleEndian(0, 3) + littleEndian(0, 3) + littleEndian(quint32(frame.width() - 1), 3)
                                  + littleEndian(quint32(frame.height() - 1), 3) + littleEndian(100, 3)
                                  + std::string(1, '\0') + still.substr(12));
    }
    // The RIFF length counts the four letters of WEBP and the body, not the eight bytes before
    // them.
    return "RIFF" + littleEndian(quint32(4 + body.size()), 4) + "WEBP" + body;
}
