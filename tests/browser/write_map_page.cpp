// Writes a picture and the HTML page the program would save for it, so that a browser can be
// pointed at the result.
//
// write_map_page HTML_FILE PICTURE_FILE WIDTH HEIGHT MAP_NAME [SHAPE COORDS HREF TARGET]...

#include "editor/area_line.h"
#include "output/html_code.h"
#include "toolkit/file_io.h"
#include "toolkit/text_lines.h"

#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 6 || (argc - 6) % 4 != 0) {
        std::fprintf(stderr, "usage: %s HTML_FILE PICTURE_FILE WIDTH HEIGHT MAP_NAME [SHAPE COORDS HREF TARGET]...\n",
                     argv[0]);
        return 2;
    }
    const QString picturePath = QString::fromLocal8Bit(argv[2]);
    QImage picture(std::stoi(argv[3]), std::stoi(argv[4]), QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    if (!picture.save(picturePath)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }

    std::vector<std::string> areaLines;
    for (int i = 6; i < argc; i += 4)
        areaLines.push_back(buildAreaLine(argv[i], argv[i + 1], argv[i + 2], argv[i + 3]));
    const std::string src = QFileInfo(picturePath).fileName().toStdString();
    try {
        replaceFile(argv[1], writeLinesCrLf(buildHtmlLines(src, argv[5], areaLines)));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
