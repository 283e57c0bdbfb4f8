#pragma once

#include <string>
#include <string_view>

// An area map file's record is a shape's entry, this separator and its area line; the first
// separator in the record splits it.
inline constexpr std::string_view recordSeparator = ";!;";

// Whether an area's name would make its record split early: a name holding the separator, or
// ending in its first two characters, which the separator after it completes.
bool nameSplitsRecord(std::string_view name);

// The name with a blank for each separator in it and for a ";!" that ends it: a name taken from
// elsewhere is kept as near to what it was as its record allows.
std::string withoutRecordSeparator(std::string name);
