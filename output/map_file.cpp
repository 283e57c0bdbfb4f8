/*
 * Joins shape entries with area lines into CR LF records and splits such records back into two
 * parallel lists.
 */
#include "output/map_file.h"

#include "editor/record_separator.h"
#include "toolkit/text_lines.h"
#include "toolkit/text_rules.h"

std::string encodeMapFile(const std::vector<std::string>& entries, const std::vector<std::string>& lines)
{
    std::vector<std::string> records;
    records.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        records.push_back(entries[i] + std::string(recordSeparator) + lines.at(i));
    return writeLinesCrLf(records);
}

MapRecords decodeMapFile(const std::string& bytes)
{
    MapRecords records;
    for (const std::string& line : readLines(bytes)) {
        const std::size_t p = pos(recordSeparator, line);
        // Positions count from 1, with 0 for no separator: "ab;!;cd" gives p = 3, so the entry is
        // "ab" and the line starts at character 6.
        records.entries.emplace_back(p <= 1 ? std::string_view{} : std::string_view(line).substr(0, p - 1));
        records.lines.emplace_back(copyFrom(line, p + recordSeparator.size()));
    }
    return records;
}
