#pragma once

#include <cstddef>

// libjpeg-turbo called directly. libjpeg reports an error by calling back; these functions then
// jump straight back out of libjpeg. They hold nothing with a destructor, so the jump skips
// nothing; each returns 0, or libjpeg's message code when it failed.

struct JpegData {
    const unsigned char* bytes;
    std::size_t size;
};

// Reads the header alone.
int readJpegSize(JpegData data, int* width, int* height);

// Decodes the whole image into rows[0] .. rows[height - 1], each one the width of the image in
// QImage's Format_RGB32 layout. On failure the rows may hold part of the image.
int decodeJpeg(JpegData data, unsigned char** rows);
