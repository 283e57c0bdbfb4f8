#pragma once

#include <string>
#include <vector>

// The area map file: one record per shape, the shape entry, ";!;" and the area line,
// each followed by CR LF.
std::string encodeMapFile(const std::vector<std::string>& entries, const std::vector<std::string>& lines);

struct MapRecords {
    std::vector<std::string> entries;
    std::vector<std::string> lines;
};

// Every line of the file gives one entry and one area line, split at its first ";!;".
// A line without the separator gives an empty entry and the line less its first two
// characters, as the split position rule works out.
MapRecords decodeMapFile(const std::string& bytes);
