/*
 * Finds, decodes and replaces single string values in INI text. Both public functions first cut
 * the file into logical lines, held as offsets into it, and look the key up among the top-level
 * ones. Reading then decodes the part after '=' and sorts it into text or another type; writing
 * encodes key and value and splices them into a copy at those offsets. The line splitter and the
 * value decoder both follow quotes and backslashes, so a change to one must be matched in the
 * other and in the encoder.
 */
#include "toolkit/ini_text.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace {

constexpr std::size_t none = std::string_view::npos;
constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";

bool isBlankOrBreak(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isGeneral(std::string_view sectionName)
{
    constexpr std::string_view general = "general";
    if (sectionName.size() != general.size())
        return false;
    // Setting bit 0x20 turns an ASCII capital into its small letter ('G' 0x47 into 'g' 0x67), so
    // "GENERAL" matches too.
    for (std::size_t i = 0; i < general.size(); ++i)
        if ((sectionName[i] | 0x20) != general[i])
            return false;
    return true;
}

// 1 or 2 for a line break at the position ("\n", "\r", "\r\n" or "\n\r"), else 0.
std::size_t lineBreakLength(std::string_view text, std::size_t at)
{
    if (at >= text.size() || !isLineBreak(text[at]))
        return 0;
    // Two different break characters make one break, two equal ones make two: "\r\n" gives 2,
    // "\n\n" gives 1.
    return at + 1 < text.size() && isLineBreak(text[at + 1]) && text[at + 1] != text[at] ? 2 : 1;
}

bool isOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

std::string_view trimmed(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// An escape gives a UTF-16 code unit, stored as the UTF-8 Qt would give for it.
void appendCodeUnit(std::string& text, char16_t unit)
{
    if (unit < 0x80)
        text += static_cast<char>(unit);
    else
        text += QString(QChar(unit)).toStdString();
}

// One logical line: it runs to an unquoted line break or ';' (which starts a comment), and a
// backslash carries it over a line break. equals is the first unquoted '=', if any.
struct IniLine {
    // Offsets into the whole file, with end one past the last character; breaks carried over by a
    // backslash or by quotes lie inside.
    std::size_t begin;
    std::size_t end;
    std::size_t equals;
    bool isHeader;
    bool isTopLevel;
};

// Returns the next line from pos on and moves pos to its end, or returns nothing when only blanks
// and comments are left. The ending ';' or break stays unread: for "a=1;note" the first call gives
// "a=1", and the next starts at the ';' and skips the comment.
std::optional<IniLine> nextLine(std::string_view data, std::size_t& pos)
{
    const std::size_t size = data.size();
    std::size_t begin = pos;
    while (begin < size && isBlankOrBreak(data[begin]))
        ++begin;
    std::size_t equals = none;
    bool inQuotes = false;
    std::size_t i = begin;
    bool ended = false;
    while (i < size && !ended) {
        const char c = data[i++];
        if (c == '=') {
            if (!inQuotes && equals == none)
                equals = i - 1;
        } else if (isLineBreak(c) || c == ';') {
            // A ';' at the very start is a comment: it and the blanks after it are skipped and the
            // line begins anew. No quote or '=' has been seen yet, so the other state needs no
            // reset.
            if (c == ';' && i == begin + 1) {
                while (i < size && !isLineBreak(data[i]))
                    ++i;
                while (i < size && isBlankOrBreak(data[i]))
                    ++i;
                begin = i;
            } else if (!inQuotes) {
                --i;
                ended = true;
            }
        } else if (c == '\\') {
            // The escaped character is passed over unseen, so \" toggles no quotes and \; ends no
            // line; a two-character break is passed over whole.
            if (i < size)
                i += std::max<std::size_t>(1, lineBreakLength(data, i));
        } else if (c == '"') {
            inQuotes = !inQuotes;
        }
    }
    pos = i;
    if (i == begin)
        return std::nullopt;
    return IniLine{begin, i, equals, data[begin] == '[', false};
}

// Every logical line of the file, each marked with whether it lies in the top-level section.
std::vector<IniLine> linesOf(std::string_view file)
{
    std::vector<IniLine> lines;
    std::size_t pos = file.starts_with(utf8Bom) ? utf8Bom.size() : 0;
    // Lines before the first header count as top-level; a header sets the mark for itself and the
    // lines after it. Without a ']' the name runs to the end of the header's line.
    bool topLevel = true;
    while (const auto line = nextLine(file, pos)) {
        if (line->isHeader) {
            const std::string_view text = file.substr(line->begin + 1, line->end - line->begin - 1);
            topLevel = isGeneral(trimmed(text.substr(0, text.find(']'))));
        }
        lines.push_back(*line);
        lines.back().isTopLevel = topLevel;
    }
    return lines;
}

// A key's '\' stands for '/', "%XX" and "%UXXXX" for the code unit in hexadecimal.
std::string unescapedKey(std::string_view raw)
{
    std::string key;
    std::size_t i = 0;
    while (i < raw.size()) {
        const char c = raw[i];
        const std::size_t digits = i + 1 < raw.size() && raw[i + 1] == 'U' ? 4 : 2;
        const std::size_t first = digits == 4 ? i + 2 : i + 1;
        char16_t unit = 0;
        // The length test keeps the loop inside raw; a '%' without enough hexadecimal digits is
        // kept as a plain character. "%41" gives 4 * 16 + 1 = 65, 'A'.
        bool isHex = c == '%' && first + digits <= raw.size();
        for (std::size_t d = first; isHex && d < first + digits; ++d) {
            isHex = hexDigitValue(raw[d]) >= 0;
            unit = static_cast<char16_t>(unit * 16 + hexDigitValue(raw[d]));
        }
        if (isHex) {
            appendCodeUnit(key, unit);
            i = first + digits;
        } else {
            key += c == '\\' ? '/' : c;
            ++i;
        }
    }
    return key;
}

// Compares unescaped names, so "a%62" is found as "ab". Blanks are trimmed before unescaping, so a
// "%20" at an edge remains part of the key.
std::optional<IniLine> lastTopLevelKeyLine(std::string_view file, const std::vector<IniLine>& lines,
                                           std::string_view key)
{
    std::optional<IniLine> found;
    for (const IniLine& line : lines)
        if (line.isTopLevel && !line.isHeader && line.equals != none
            && unescapedKey(trimmed(file.substr(line.begin, line.equals - line.begin))) == key)
            found = line;
    return found;
}

struct UnescapedValue {
    std::string text;
    // When set, text holds just the part before the comma and is not a usable value.
    bool isList = false;
};

// Quotes keep blanks, commas and semicolons; an unquoted comma makes a list; blanks around an
// unquoted value are dropped; C escapes, "\x" hexadecimal and "\" octal give one character.
UnescapedValue unescapedValue(std::string_view raw)
{
    UnescapedValue value;
    std::string& text = value.text;
    std::size_t i = 0;
    // Length of text that the final trimming must not touch, so that blanks made by escapes
    // survive. For a\x20 followed by two plain blanks it is 2, and the result is 'a' with one
    // blank.
    std::size_t keepFrom = 0;
    bool inQuotes = false;
    bool quoted = false;
    const auto skipBlanks = [&] {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t'))
            ++i;
        keepFrom = text.size();
    };
    // Takes as many digits as follow, with unit holding what was read before; unit keeps the low
    // 16 bits. "\101" enters with 1, then 1 * 8 + 0 = 8 and 8 * 8 + 1 = 65, 'A'.
    const auto numericEscape = [&](int base, char16_t unit) {
        const auto digitValue = [base](char c) { return base == 16 ? hexDigitValue(c) : isOctalDigit(c) ? c - '0' : -1; };
        for (; i < raw.size() && digitValue(raw[i]) >= 0; ++i)
            unit = static_cast<char16_t>(unit * base + digitValue(raw[i]));
        appendCodeUnit(text, unit);
    };
    skipBlanks();
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '\\') {
            if (++i == raw.size())
                return value;
            const char escaped = raw[i++];
            static constexpr std::string_view names = "abfnrtv\"?'\\";
            static constexpr std::string_view meanings = "\a\b\f\n\r\t\v\"?'\\";
            if (const std::size_t at = names.find(escaped); at != none) {
                text += meanings[at];
            } else if (escaped == 'x') {
                if (i == raw.size())
                    return value;
                if (hexDigitValue(raw[i]) >= 0)
                    numericEscape(16, 0);
            } else if (isOctalDigit(escaped)) {
                numericEscape(8, static_cast<char16_t>(escaped - '0'));
            } else if (lineBreakLength(raw, i - 1) == 2) {
                ++i;
            }
            keepFrom = text.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks();
        } else if (c == ',' && !inQuotes) {
            value.isList = true;
            return value;
        } else {
            // Copies a run of plain characters. The search starts at i + 1 because the current one
            // may be a comma inside quotes, which is taken as it is.
            const std::size_t end = raw.find_first_of("\\\",", i + 1);
            text.append(raw.substr(i, end == none ? none : end - i));
            i = end == none ? raw.size() : end;
        }
    }
    while (!quoted && text.size() > keepFrom && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return value;
}

// Arguments of "@Rect(...)", "@Size(...)" and "@Point(...)": one more than the blanks, and a
// ')' inside ends one too.
std::size_t argumentCount(std::string_view text, std::size_t open)
{
    // "@Rect(1 2 3 4)" has three blanks and one ')', which gives 4.
    std::size_t count = 0;
    for (const char c : text.substr(open + 1))
        count += c == ' ' || c == ')';
    return count;
}

// Text that merely starts with '@', such as "@home", matches none of the forms and stays a string.
bool isOtherType(std::string_view text)
{
    if (!text.starts_with('@') || !text.ends_with(')'))
        return false;
    return text.starts_with("@ByteArray(") || text.starts_with("@Variant(") || text.starts_with("@DateTime(")
        || (text.starts_with("@Rect(") && argumentCount(text, 5) == 4)
        || (text.starts_with("@Size(") && argumentCount(text, 5) == 2)
        || (text.starts_with("@Point(") && argumentCount(text, 6) == 2) || text == "@Invalid()";
}

// '/' becomes a backslash and a byte outside the plain set becomes "%XX", so "a b/c" gives
// "a%20b\c".
std::string escapedKey(std::string_view key)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/')
            escaped += '\\';
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.')
            escaped += c;
        else
            escaped += {'%', hex[byte / 16], hex[byte % 16]};
    }
    return escaped;
}

// The value as QSettings writes a string: '@' doubled at the start, controls, quotes and
// backslashes escaped, and the whole quoted when it holds ';', ',' or '=' or starts or ends
// with a blank. A hexadecimal digit after a numeric escape is escaped too, or it would be
// read as part of it.
std::string escapedValue(std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    const auto hexEscape = [](unsigned char c) {
        std::string escape = "\\x";
        if (c >= 16)
            escape += hex[c / 16];
        return escape + hex[c % 16];
    };
    std::string escaped = text.starts_with('@') ? "@" : "";
    bool needsQuotes = false;
    bool afterNumericEscape = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        needsQuotes = needsQuotes || c == ';' || c == ',' || c == '=';
        // The flag stays set through a run of digits: byte 1 followed by "abg" gives
        // "\x1\x61\x62g", since "\x1a" would read back as one character.
        if (afterNumericEscape && hexDigitValue(c) >= 0) {
            escaped += hexEscape(byte);
            continue;
        }
        static constexpr std::string_view controls = "\a\b\f\n\r\t\v";
        static constexpr std::string_view names = "abfnrtv";
        afterNumericEscape = false;
        if (const std::size_t at = controls.find(c); at != none) {
            escaped += {'\\', names[at]};
        } else if (c == '"' || c == '\\') {
            escaped += {'\\', c};
        } else if (byte < 0x20 || byte == 0x7F) {
            escaped += hexEscape(byte);
            afterNumericEscape = true;
        } else {
            escaped += c;
        }
    }
    // Unquoted, a ';' would end the line in nextLine, a ',' would make a list, and blanks at the
    // edges would be dropped on reading.
    if (needsQuotes || escaped.starts_with(' ') || escaped.ends_with(' '))
        escaped = '"' + escaped + '"';
    return escaped;
}

} // namespace

IniValue iniValue(std::string_view file, std::string_view key)
{
    const auto line = lastTopLevelKeyLine(file, linesOf(file), key);
    if (!line)
        return {};
    UnescapedValue value = unescapedValue(file.substr(line->equals + 1, line->end - line->equals - 1));
    // Tested before the doubled '@' is undone: "@@Invalid()" is the string "@Invalid()", and
    // undoing it first would make it look like another type.
    if (value.isList || isOtherType(value.text))
        return {IniValue::Kind::OtherType, {}};
    if (value.text.starts_with("@@"))
        value.text.erase(0, 1);
    return {IniValue::Kind::Text, std::move(value.text)};
}

std::string withIniText(std::string_view file, std::string_view key, std::string_view text)
{
    const std::string entry = escapedKey(key) + '=' + escapedValue(text);
    const std::vector<IniLine> lines = linesOf(file);
    std::string result(file);
    // Replaces up to the line's end offset, so a comment or line break after the value remains.
    if (const auto line = lastTopLevelKeyLine(file, lines, key))
        return result.replace(line->begin, line->end - line->begin, entry);
    // After the top-level header, when its line ends before the end of the file: then the
    // header is closed, whatever quotes or escapes it holds.
    for (const IniLine& line : lines)
        if (line.isHeader && line.isTopLevel && line.end < file.size())
            return result.insert(line.end, '\n' + entry);
    // Keys that stood before any section now come under this header and are still top-level. The
    // byte order mark must stay at the very start of the file.
    return result.insert(file.starts_with(utf8Bom) ? utf8Bom.size() : 0, "[General]\n" + entry + '\n');
}
