#pragma once

#include <string>
#include <string_view>

// The text of the settings file: Qt's INI format, read and written here rather than through
// QSettings, because QSettings decodes "@Variant(...)" values with QDataStream, which trusts
// the counts it reads and so can be made to allocate any amount by a few bytes of the file.
// Only the top-level section ("[General]" or before any section) is looked at; everything
// else in the file is kept as it is.

struct IniValue {
    enum class Kind {
        Missing,
        Text,
        // A list, a byte array, a rectangle, a point, a size, a serialized variant, or
        // "@Invalid()": what QSettings would read as something other than a string.
        OtherType,
    };
    Kind kind = Kind::Missing;
    // The unescaped text, bytes as the file held them, when kind is Text.
    std::string text;
};

// The value of the top-level key; when the key occurs more than once the last one counts.
IniValue iniValue(std::string_view file, std::string_view key);

// The file with the top-level key set to the text: its last occurrence is replaced, or the
// key is added after the top-level header (or under a new one at the start of the file);
// every other byte stays as it was.
std::string withIniText(std::string_view file, std::string_view key, std::string_view text);
