#pragma once

#include <QImage>

#include <string>
#include <vector>

// A picture with detail in every pixel, so that a damaged decode shows.
QImage gradient(int width, int height);

// The picture's file bytes in one of Qt's formats ("BMP", "ICO", "JPG", ...), at Qt's default
// quality unless one is given (100 makes a WebP lossless).
std::string encoded(const QImage& image, const char* format, int quality = -1);

// The bytes compressed as gzip writes them, as in an .svgz file.
std::string gzipped(const std::string& bytes);

// The frames as an AVIF file, losslessly unless told, as a photograph would be: one frame is a
// still picture, more make a sequence.
std::string avifOf(const std::vector<QImage>& frames, bool lossless = true);

// The frames as an animated PNG: the first is also the picture a reader without animation shows.
std::string animatedPng(const std::vector<QImage>& frames);

// The frames as a lossless animated WebP, each covering the whole canvas.
std::string animatedWebp(const std::vector<QImage>& frames);
