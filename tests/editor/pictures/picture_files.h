#pragma once

#include "editor/pictures/picture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Tests that write their pictures into a folder of their own.
class PictureFilesTest : public testing::Test {
protected:
    // Writes the bytes to the named file in the folder and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;
    std::string pathOf(const std::string& name) const;

private:
    QTemporaryDir folder_;
};

// A white RGB32 bitmap, as the editor draws pictures into.
QImage whiteBitmap(QSize size);

// The picture drawn into a white bitmap of its size.
QImage drawn(const Picture& picture);

// All pixels, row by row from the top.
std::vector<QRgb> pixelsOf(const QImage& image);
