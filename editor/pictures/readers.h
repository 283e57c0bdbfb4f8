#pragma once

#include "editor/pictures/picture.h"

#include <QImage>

#include <memory>
#include <string>

// The readers behind loadPicture. Each takes the whole file and fails with AppError.

// The first frame at its own size, every index drawn in its colour-table colour.
QImage readGifFirstFrame(const std::string& bytes);
// Reads the size from the header only; the pixels are decoded when drawn.
std::unique_ptr<Picture> openJpeg(std::string bytes);
// Qt's reader for the format, and no other even if the data looks like another format.
QImage readWithQt(const std::string& bytes, const char* format);
// The same for the file at the path, which Qt reads as it decodes; fails as readWholeFile does
// when the file cannot be opened.
QImage readFileWithQt(const std::string& path, const char* format);
// The first frame of an AVIF picture or sequence.
QImage readAvif(const std::string& bytes);
QImage readWmf(std::string& bytes);
QImage readEmf(std::string& bytes);
// An .svg file, or a gzip-compressed .svgz one.
QImage readSvg(std::string& bytes);
