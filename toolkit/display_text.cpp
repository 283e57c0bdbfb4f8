#include "toolkit/display_text.h"

#include <algorithm>
#include <array>

namespace {

// Bytes 128 to 159 in Windows-1252; the five it leaves undefined keep their own code.
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t windows1252(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? windows1252High[byte - 0x80] : char16_t(byte);
}

// The length of the valid UTF-8 sequence at the start of the bytes, and its code point;
// 0 when the bytes start with no valid sequence.
std::size_t utf8Sequence(std::string_view bytes, char32_t& code)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t lowest = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Calls shown(unit, at) for each UTF-16 unit the bytes show as, with where its bytes start.
template <typename Shown>
void forEachShownUnit(std::string_view bytes, Shown shown)
{
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t code = 0;
        std::size_t length = utf8Sequence(bytes.substr(at), code);
        if (length == 0) {
            code = windows1252(static_cast<unsigned char>(bytes[at]));
            length = 1;
        } else if (code == 0) {
            code = 0xFFFD;
        }
        if (QChar::requiresSurrogates(code)) {
            shown(QChar::highSurrogate(code), at);
            shown(QChar::lowSurrogate(code), at);
        } else {
            shown(static_cast<char16_t>(code), at);
        }
        at += length;
    }
}

} // namespace

ShownText showText(std::string_view bytes)
{
    ShownText shown;
    shown.text.reserve(static_cast<qsizetype>(bytes.size()));
    shown.byteStarts.reserve(bytes.size() + 1);
    forEachShownUnit(bytes, [&](char16_t unit, std::size_t at) {
        shown.text += QChar(unit);
        shown.byteStarts.push_back(at);
    });
    shown.byteStarts.push_back(bytes.size());
    return shown;
}

QString displayText(std::string_view bytes)
{
    // Most texts are plain ASCII, which shows as itself: the lists show them by the thousand.
    const bool plain = std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > 0 && static_cast<unsigned char>(c) < 0x80; });
    if (plain)
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    forEachShownUnit(bytes, [&](char16_t unit, std::size_t) { text += QChar(unit); });
    return text;
}

std::string editedBytes(std::string_view bytes, const ShownText& shown, const QString& edited)
{
    const QString& old = shown.text;
    qsizetype kept = 0;
    while (kept < old.size() && kept < edited.size() && old[kept] == edited[kept])
        ++kept;
    // A character of two units is kept whole or not at all.
    if (kept > 0 && old[kept - 1].isHighSurrogate())
        --kept;
    qsizetype keptAtEnd = 0;
    while (keptAtEnd < old.size() - kept && keptAtEnd < edited.size() - kept
           && old[old.size() - 1 - keptAtEnd] == edited[edited.size() - 1 - keptAtEnd])
        ++keptAtEnd;
    if (keptAtEnd > 0 && old[old.size() - keptAtEnd].isLowSurrogate())
        --keptAtEnd;

    const std::size_t start = shown.byteStarts[static_cast<std::size_t>(kept)];
    const std::size_t end = shown.byteStarts[static_cast<std::size_t>(old.size() - keptAtEnd)];
    std::string result(bytes.substr(0, start));
    result += utf8BytesOf(edited.mid(kept, edited.size() - kept - keptAtEnd));
    result += bytes.substr(end);
    // Kept bytes that meet across a deletion may join into another character than the two
    // shown; then what was shown is what is written.
    if (showText(result).text != edited)
        return utf8BytesOf(edited);
    return result;
}
