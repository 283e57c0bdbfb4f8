// Writes a picture and the HTML the program would give for it, in one of its formats, so that a
// browser or a validator can be pointed at the result.
//
// write_map_page [--format classic|html5|svg] HTML_FILE PICTURE_FILE WIDTH HEIGHT MAP_NAME
//                [SHAPE COORDS HREF TARGET NAME]...

#include "editor/area_line.h"
#include "editor/area_map.h"
#include "output/html_format.h"
#include "toolkit/file_io.h"
#include "toolkit/text_lines.h"

#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The shape list's kind word for the shape word of an area line.
std::string kindWordOf(std::string_view shape)
{
    if (shape == "poly")
        return "POLY";
    if (shape == "rect")
        return "RECT";
    return "CIRC";
}

} // namespace

int main(int argc, char** argv)
{
    HtmlFormat format = HtmlFormat::Classic;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--format") == 0) {
        format = htmlFormatOfKey(argv[2]);
        first = 3;
    }
    const int count = argc - first;
    if (count < 5 || (count - 5) % 5 != 0) {
        std::fprintf(stderr,
                     "usage: %s [--format classic|html5|svg] HTML_FILE PICTURE_FILE WIDTH HEIGHT MAP_NAME"
                     " [SHAPE COORDS HREF TARGET NAME]...\n",
                     argv[0]);
        return 2;
    }
    char** arg = argv + first;
    const QString picturePath = QString::fromLocal8Bit(arg[1]);
    MapMarkupSource source;
    source.width = std::stoi(arg[2]);
    source.height = std::stoi(arg[3]);
    QImage picture(source.width, source.height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    if (!picture.save(picturePath)) {
        std::fprintf(stderr, "cannot write %s\n", arg[1]);
        return 1;
    }

    source.imageSrc = QFileInfo(picturePath).fileName().toStdString();
    source.mapName = arg[4];
    for (int i = 5; i < count; i += 5) {
        source.entries.push_back(AreaMap::entryOf(kindWordOf(arg[i]), arg[i + 4]));
        source.lines.push_back(buildAreaLine(arg[i], arg[i + 1], arg[i + 2], arg[i + 3]));
    }
    try {
        replaceFile(arg[0], writeLinesCrLf(buildMarkup(format, source)));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
