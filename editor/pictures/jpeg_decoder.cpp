#include "editor/pictures/jpeg_decoder.h"

#include <QColor>
#include <QSysInfo>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// libjpeg's working memory: a progressive file keeps every coefficient of the image, so a
// small hostile file could otherwise ask for gigabytes.
constexpr long workingMemoryLimit = 1L << 30;
constexpr int scanLimit = 32;
constexpr long long pixelsPerByteLimit = 2048;
// 2^14 pixels passed over per byte of the file: 32 scans for a real file, 8 at the limit.
constexpr long long pixelScansPerByte = 1LL << 14;

// RGB32 pixels are 0xffRRGGBB words, so their byte order follows the machine's.
constexpr J_COLOR_SPACE rgb32Layout =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;

struct Session {
    // The error manager comes first, so that libjpeg's pointer to it points to the session.
    jpeg_error_mgr errors;
    std::jmp_buf jump;
    jpeg_decompress_struct info;
    jpeg_progress_mgr progress;
    int allowedScans;
};

[[noreturn]] void jumpOut(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<Session*>(info->err)->jump, 1);
}

// A file cut short only gives warnings and is drawn as far as it goes; none reaches stderr.
void discardMessage(j_common_ptr) {}

void limitScans(j_common_ptr info)
{
    const Session& session = *reinterpret_cast<Session*>(info->err);
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > session.allowedScans)
        ERREXIT(info, JERR_BAD_PROGRESSION);
}

void startSession(Session& session, JpegData data)
{
    session.info.err = jpeg_std_error(&session.errors);
    session.errors.error_exit = jumpOut;
    session.errors.output_message = discardMessage;
    jpeg_create_decompress(&session.info);
    session.info.mem->max_memory_to_use = workingMemoryLimit;
    session.allowedScans = scanLimit;
    session.progress.progress_monitor = limitScans;
    session.info.progress = &session.progress;
    jpeg_mem_src(&session.info, data.bytes, data.size);
    jpeg_read_header(&session.info, TRUE);
    session.allowedScans = scansAllowed(
        data.size, static_cast<long long>(session.info.image_width) * session.info.image_height);
}

// Adobe's CMYK files, the common ones, store the inks inverted: 255 is no ink.
void convertInvertedCmyk(unsigned char* row, JDIMENSION width)
{
    for (JDIMENSION x = 0; x < width; ++x) {
        const unsigned char* ink = row + 4 * x;
        const int k = ink[3];
        const QRgb pixel = qRgb(ink[0] * k / 255, ink[1] * k / 255, ink[2] * k / 255);
        reinterpret_cast<QRgb*>(row)[x] = pixel;
    }
}

void decodeRows(Session& session, unsigned char** rows)
{
    jpeg_decompress_struct& info = session.info;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : rgb32Layout;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        unsigned char** next = rows + info.output_scanline;
        const JDIMENSION count = jpeg_read_scanlines(&info, next, info.output_height - info.output_scanline);
        if (cmyk)
            for (JDIMENSION row = 0; row < count; ++row)
                convertInvertedCmyk(next[row], info.output_width);
    }
    jpeg_finish_decompress(&info);
}

} // namespace

int scansAllowed(std::size_t fileSize, long long pixels)
{
    if (pixels <= 0)
        return scanLimit;
    if (pixels / pixelsPerByteLimit > static_cast<long long>(fileSize))
        return 0;
    const long long byFileSize = static_cast<long long>(fileSize) * pixelScansPerByte / pixels;
    return static_cast<int>(std::min<long long>(byFileSize, scanLimit));
}

int readJpegSize(JpegData data, int* width, int* height)
{
    Session session {};
    if (setjmp(session.jump)) {
        jpeg_destroy_decompress(&session.info);
        return session.errors.msg_code;
    }
    startSession(session, data);
    *width = static_cast<int>(session.info.image_width);
    *height = static_cast<int>(session.info.image_height);
    jpeg_destroy_decompress(&session.info);
    return 0;
}

int decodeJpeg(JpegData data, unsigned char** rows)
{
    Session session {};
    if (setjmp(session.jump)) {
        jpeg_destroy_decompress(&session.info);
        return session.errors.msg_code;
    }
    startSession(session, data);
    decodeRows(session, rows);
    jpeg_destroy_decompress(&session.info);
    return 0;
}
