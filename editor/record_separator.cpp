/*
 * Detects and repairs names that would bring a record's first separator forward, by holding one or
 * by ending in its opening.
 */
#include "editor/record_separator.h"

namespace {

constexpr std::string_view openingOfSeparator = recordSeparator.substr(0, 2);

} // namespace

bool nameSplitsRecord(std::string_view name)
{
    // A name ending in ";!" runs into the separator as ";!;!;", whose first match starts two
    // characters early.
    return name.find(recordSeparator) != std::string_view::npos || name.ends_with(openingOfSeparator);
}

std::string withoutRecordSeparator(std::string name)
{
    for (std::size_t at = name.find(recordSeparator); at != std::string::npos; at = name.find(recordSeparator, at + 1))
        name.replace(at, recordSeparator.size(), " ");
    if (name.ends_with(openingOfSeparator))
        name.replace(name.size() - openingOfSeparator.size(), openingOfSeparator.size(), " ");
    return name;
}
