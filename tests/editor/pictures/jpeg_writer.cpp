/*
 * Turns a QImage into JPEG bytes in memory through libjpeg. The kind picks the colour space and
 * the scans, and each picture row becomes samples in that layout before it goes to the compressor.
 * The order of the libjpeg calls matters: the defaults depend on the input colour space, and the
 * scan script has to be in place before compression starts.
 */
#include "tests/editor/pictures/jpeg_writer.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

void fillRow(const QImage& picture, int y, JpegKind kind, std::vector<JSAMPLE>& row)
{
    row.clear();
    for (int x = 0; x < picture.width(); ++x) {
        const QRgb pixel = picture.pixel(x, y);
        if (kind == JpegKind::grayscale) {
            row.push_back(static_cast<JSAMPLE>(qGray(pixel)));
            continue;
        }
        row.insert(row.end(), {static_cast<JSAMPLE>(qRed(pixel)), static_cast<JSAMPLE>(qGreen(pixel)),
                               static_cast<JSAMPLE>(qBlue(pixel))});
        // Inverted inks without black: the stored cyan, magenta and yellow are red, green and blue.
        if (kind == JpegKind::cmyk)
            row.push_back(255);
    }
}

// The DC coefficients of all components, then each AC coefficient of each component by itself in
// three steps: its high bits, then the next bit, then the last.
std::vector<jpeg_scan_info> scanByScan(int components)
{
    std::vector<jpeg_scan_info> scans(1);
    // The vector zeroes its element, so Ss, Se, Ah and Al stay 0: DC only, at full precision. With
    // three components the total is 1 + 3 * 63 * 3 = 568 scans.
    scans[0].comps_in_scan = components;
    for (int c = 0; c < components; ++c)
        scans[0].component_index[c] = c;
    for (int c = 0; c < components; ++c)
        for (int k = 1; k < DCTSIZE2; ++k)
            for (const auto& [high, low] : {std::pair {0, 2}, std::pair {2, 1}, std::pair {1, 0}}) {
                jpeg_scan_info scan {};
                scan.comps_in_scan = 1;
                scan.component_index[0] = c;
                scan.Ss = scan.Se = k;
                // Ah is the bit position reached before, Al the one this scan reaches. A
                // coefficient of 13, binary 1101, is sent as 3, then 0, then 1.
                scan.Ah = high;
                scan.Al = low;
                scans.push_back(scan);
            }
    return scans;
}

} // namespace

std::string makeJpeg(const QImage& picture, JpegKind kind)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    // Set before jpeg_create_compress, which already reports its errors through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(picture.width());
    info.image_height = static_cast<JDIMENSION>(picture.height());
    // Must agree with in_color_space and with the samples per pixel that fillRow pushes.
    info.input_components = kind == JpegKind::grayscale ? 1 : kind == JpegKind::cmyk ? 4 : 3;
    info.in_color_space = kind == JpegKind::grayscale ? JCS_GRAYSCALE : kind == JpegKind::cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (kind == JpegKind::progressive)
        jpeg_simple_progression(&info);
    // num_components is known only after jpeg_set_defaults. The info keeps just a pointer to the
    // scans, so they must outlive jpeg_finish_compress.
    const std::vector<jpeg_scan_info> scans = scanByScan(info.num_components);
    if (kind == JpegKind::scanByScan) {
        info.scan_info = scans.data();
        info.num_scans = static_cast<int>(scans.size());
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row;
    while (info.next_scanline < info.image_height) {
        fillRow(picture, static_cast<int>(info.next_scanline), kind, row);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // libjpeg allocated the buffer and leaves it to the caller, so it is copied before it is
    // freed.
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}
