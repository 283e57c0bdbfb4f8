#pragma once

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Texts are held as bytes. They are shown as the text they most likely are: valid UTF-8 as
// what it encodes, every other byte as the Windows-1252 character it was most likely typed
// as (233 shows as "é", 128 as "€"), and NUL as the replacement character.
struct ShownText {
    QString text;
    // Where in the bytes each UTF-16 unit of the text comes from, and the bytes' end last.
    std::vector<std::size_t> byteStarts;
};

ShownText showText(std::string_view bytes);

// The same text alone.
QString displayText(std::string_view bytes);

// The bytes of a text the user edited from the text shown for the bytes: what the user left
// alone at its start and its end keeps the bytes it came from; what lies between, typed by the
// user, is UTF-8. Shown again, the bytes give the edited text.
std::string editedBytes(std::string_view bytes, const ShownText& shown, const QString& edited);

// What the user typed, as the UTF-8 bytes the program holds.
inline std::string utf8BytesOf(const QString& text)
{
    return text.toStdString();
}
