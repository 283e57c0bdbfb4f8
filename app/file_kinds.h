#pragma once

#include <string>

// What the program makes of a file it is handed, by the ending of its name (any letter case).
enum class FileKind { Other, Picture, AreaMap, Page };

FileKind fileKindOf(const std::string& path);
