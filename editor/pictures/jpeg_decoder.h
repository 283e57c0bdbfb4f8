#pragma once

#include <cstddef>

// libjpeg-turbo called directly. libjpeg reports an error by calling back; these functions then
// jump straight back out of libjpeg. They hold nothing with a destructor, so the jump skips
// nothing; each returns 0, or libjpeg's message code when it failed.

struct JpegData {
    const unsigned char* bytes;
    std::size_t size;
};

// Every scan of a file passes over the whole image, whatever data it holds, so a few bytes of
// empty scans could keep the decoder busy for seconds, and a few bytes of header could ask for
// a huge picture. Even a blank picture codes each block of 8 x 8 pixels in its first scan, so
// a real file holds at least a byte for each 512 pixels and at most about 18 scans. The scans
// allowed follow from the file's size: 32 for any real file, and none (the file is refused)
// below a byte for each 2048 pixels, which leaves room for a file cut short.
int scansAllowed(std::size_t fileSize, long long pixels);

// Reads the header alone.
int readJpegSize(JpegData data, int* width, int* height);

// Decodes the whole image into rows[0] .. rows[height - 1], each one the width of the image in
// QImage's Format_RGB32 layout. On failure the rows may hold part of the image.
int decodeJpeg(JpegData data, unsigned char** rows);
