#include "tests/editor/pictures/picture_files.h"

#include <filesystem>
#include <fstream>

std::string PictureFilesTest::pathOf(const std::string& name) const
{
    return folder_.path().toStdString() + "/" + name;
}

std::string PictureFilesTest::write(const std::string& name, const std::string& bytes) const
{
    const std::string path = pathOf(name);
    // A new file rather than a truncated one: ext4 flushes a truncated and rewritten file to
    // disk when it is closed, which made the many rewrites of the damaged files slow.
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

QImage whiteBitmap(QSize size)
{
    QImage bitmap(size, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    return bitmap;
}

QImage drawn(const Picture& picture)
{
    QImage bitmap = whiteBitmap(picture.size());
    picture.drawInto(bitmap, Qt::white);
    return bitmap;
}

std::vector<QRgb> pixelsOf(const QImage& image)
{
    std::vector<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.push_back(image.pixel(x, y));
    return pixels;
}
