#include "editor/pictures/picture.h"
#include "tests/editor/pictures/metafile_writer.h"
#include "tests/editor/pictures/picture_files.h"

#include <cstdlib>

namespace {

constexpr QRgb red = qRgb(255, 0, 0);
constexpr QRgb white = qRgb(255, 255, 255);

int darkPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 64;
    return count;
}

class MetafilePictureTest : public PictureFilesTest {};

TEST_F(MetafilePictureTest, WmfIsDrawnAtTheSizeItsHeaderGives)
{
    const QImage picture = drawn(*loadPicture(write("square.wmf", makeWmf(false))));
    ASSERT_EQ(picture.size(), QSize(96, 48));
    EXPECT_EQ(picture.pixel(10, 24), red);
    EXPECT_EQ(picture.pixel(40, 40), red);
    EXPECT_EQ(picture.pixel(60, 10), white);
    EXPECT_EQ(picture.pixel(90, 40), white);
}

TEST_F(MetafilePictureTest, WmfTextIsDrawnWithTheInstalledFonts)
{
    const QImage picture = drawn(*loadPicture(write("text.wmf", makeWmf(true))));
    ASSERT_EQ(picture.size(), QSize(96, 48));
    EXPECT_GT(darkPixels(picture, QRect(50, 0, 46, 48)), 50);
    EXPECT_EQ(darkPixels(picture, QRect(0, 0, 48, 48)), 0);
}

TEST_F(MetafilePictureTest, EmfIsDrawnAtAboutTheSizeItsHeaderGives)
{
    const QImage picture = drawn(*loadPicture(write("square.emf", makeEmf())));
    // libemf2svg counts the header's pixel bounds without their last row and column.
    EXPECT_LE(std::abs(picture.width() - 96), 1);
    EXPECT_LE(std::abs(picture.height() - 48), 1);
    EXPECT_EQ(picture.pixel(10, 24), red);
    EXPECT_EQ(picture.pixel(60, 10), white);
    EXPECT_EQ(picture.pixel(90, 40), white);
}

} // namespace
