// Answers which area the editor picks for each point, so that a browser's answer for the same
// page can be set beside it.
//
// pick_points [SHAPE COORDS]...
// Reads one point a line, "X Y", from standard input and writes, one a line, the index of the
// area picked for it, -1 for none.

#include "editor/area_line.h"
#include "editor/shape_geometry.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc % 2 != 1) {
        std::fprintf(stderr, "usage: %s [SHAPE COORDS]... < POINTS\n", argv[0]);
        return 2;
    }
    std::vector<std::string> entries;
    std::vector<std::string> lines;
    for (int i = 1; i < argc; i += 2) {
        // The list names an area by its kind in capitals, whichever way the page spells it.
        std::string kind(argv[i]);
        kind = kind.substr(0, 4);
        for (char& c : kind)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        entries.push_back(kind + " area" + std::to_string(entries.size()));
        lines.push_back(buildAreaLine(argv[i], argv[i + 1], "", ""));
    }
    std::int32_t x = 0;
    std::int32_t y = 0;
    while (std::cin >> x >> y)
        std::cout << shapeAt(entries, lines, {x, y}) << '\n';
    if (!std::cin.eof()) {
        std::fprintf(stderr, "a point is not two whole numbers\n");
        return 1;
    }
    return 0;
}
