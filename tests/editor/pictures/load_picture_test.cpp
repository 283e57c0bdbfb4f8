#include "editor/pictures/picture.h"
#include "tests/editor/pictures/gif_writer.h"
#include "tests/editor/pictures/picture_files.h"
#include "toolkit/app_error.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>

namespace {

class LoadPictureTest : public PictureFilesTest {
protected:
    const std::string gif = makeGif({3, 2, {{1, 2, 3}, {4, 5, 6}}, {plainFrame(3, 2, 1)}});
};

TEST_F(LoadPictureTest, NameThatIsOnlyTheExtensionLoads)
{
    EXPECT_EQ(loadPicture(write(".gif", gif))->size(), QSize(3, 2));
    EXPECT_EQ(loadPicture(write("upper.GIF", gif))->size(), QSize(3, 2));
}

TEST_F(LoadPictureTest, GoodPictureUnderANameWithoutAReaderFails)
{
    ASSERT_TRUE(QDir(QString::fromStdString(pathOf(""))).mkdir("folder.gif"));
    for (const char* name : {"picture", "picture.", "picture.png", "picture.gif.txt", "folder.gif/picture"})
        EXPECT_THROW(loadPicture(write(name, gif)), AppError) << name;
}

TEST_F(LoadPictureTest, FileThatCannotBeReadFails)
{
    ASSERT_TRUE(QDir(QString::fromStdString(pathOf(""))).mkdir("folder.gif"));
    EXPECT_THROW(loadPicture(pathOf("missing.gif")), AppError);
    EXPECT_THROW(loadPicture(pathOf("folder.gif")), AppError);
}

TEST_F(LoadPictureTest, DataTheReaderRejectsFails)
{
    for (const char* name : {"text.gif", "text.jpg", "text.bmp", "text.ico", "text.wmf", "text.emf"})
        EXPECT_THROW(loadPicture(write(name, "This is a text file, not a picture.\n")), AppError) << name;
    EXPECT_THROW(loadPicture(write("empty.gif", "")), AppError);
}

std::string encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

QImage corners()
{
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(200, 10, 20));
    image.setPixel(4, 2, qRgb(10, 20, 200));
    return image;
}

TEST_F(LoadPictureTest, WindowsBitmapAndIconLoadAtTheirSize)
{
    for (const char* format : {"bmp", "ico"}) {
        const auto picture = loadPicture(write(std::string("corners.") + format, encoded(corners(), format)));
        EXPECT_EQ(pixelsOf(drawn(*picture)), pixelsOf(corners())) << format;
    }
}

// An icon file holding the images one after another, each stored as PNG.
std::string iconOf(const std::vector<QImage>& images)
{
    QByteArray directory;
    QByteArray payload;
    QDataStream out(&directory, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    for (const QImage& image : images) {
        const std::string png = encoded(image, "png");
        out << quint8(image.width()) << quint8(image.height()) << quint8(0) << quint8(0) << quint16(1)
            << quint16(32) << quint32(png.size()) << quint32(6 + 16 * images.size() + payload.size());
        payload.append(png.data(), static_cast<qsizetype>(png.size()));
    }
    return (directory + payload).toStdString();
}

TEST_F(LoadPictureTest, IconGivesItsFirstImage)
{
    QImage first(16, 16, QImage::Format_RGB32);
    first.fill(qRgb(200, 10, 20));
    QImage second(32, 32, QImage::Format_RGB32);
    second.fill(qRgb(10, 20, 200));
    const auto picture = loadPicture(write("two.ico", iconOf({first, second})));
    EXPECT_EQ(pixelsOf(drawn(*picture)), pixelsOf(first));
}

TEST_F(LoadPictureTest, BitmapReaderTakesNoOtherFormat)
{
    EXPECT_THROW(loadPicture(write("png.bmp", encoded(corners(), "png"))), AppError);
}

} // namespace
