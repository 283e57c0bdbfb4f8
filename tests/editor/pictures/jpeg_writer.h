#pragma once

#include <QImage>

#include <string>

// JPEG files made with libjpeg's compressor, for the tests.

enum class JpegKind { baseline, progressive, grayscale, cmyk, scanByScan };

// The picture's colours, encoded at high quality. A cmyk file stores Adobe's inverted inks. A
// scanByScan file is progressive with every bit of every coefficient sent in a scan of its
// own: 568 scans, where encoders write about ten.
std::string makeJpeg(const QImage& picture, JpegKind kind);
