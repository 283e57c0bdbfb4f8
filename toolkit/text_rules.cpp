/*
 * Reads, prints and adds integers under range checks, and searches, cuts and upper-cases byte
 * strings whose positions count from 1. Sums and parsed digits are held in 64 bits, so that a
 * result outside 32 bits is seen before it is narrowed. Failures are thrown as AppError, except in
 * tryStrToInt, which returns false and leaves value untouched.
 */
#include "toolkit/text_rules.h"

#include "toolkit/app_error.h"

#include <limits>

bool tryStrToInt(std::string_view text, std::int32_t& value)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Empty text, blanks alone and a sign alone end here.
    if (i == text.size())
        return false;
    // The negative side reaches one further: "-2147483648" is read, "2147483648" is refused.
    const std::int64_t limit = negative ? std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1
                                        : std::int64_t{std::numeric_limits<std::int32_t>::max()};
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        magnitude = magnitude * 10 + (c - '0');
        // Checked after each digit, so that the next multiplication by ten cannot overflow 64
        // bits, however long the text is.
        if (magnitude > limit)
            return false;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

std::int32_t strToInt(std::string_view text)
{
    std::int32_t value = 0;
    if (!tryStrToInt(text, value))
        throw AppError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

std::string intToStr(std::int64_t value)
{
    return std::to_string(value);
}

static std::int32_t narrowOrOverflow(std::int64_t value)
{
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw AppError("Integer overflow");
    return static_cast<std::int32_t>(value);
}

std::int32_t checkedAdd(std::int32_t a, std::int32_t b)
{
    // One operand is widened first, so the sum itself is made in 64 bits: 2147483647 + 1 arrives
    // as 2147483648 and is refused.
    return narrowOrOverflow(std::int64_t{a} + b);
}

std::int32_t checkedSub(std::int32_t a, std::int32_t b)
{
    return narrowOrOverflow(std::int64_t{a} - b);
}

void throwListIndexOutOfBounds(std::int64_t index)
{
    throw AppError("List index out of bounds (" + std::to_string(index) + ")");
}

std::string upperCaseAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

std::size_t pos(std::string_view needle, std::string_view text)
{
    const std::size_t at = text.find(needle);
    return at == std::string_view::npos ? 0 : at + 1;
}

std::string_view copyFrom(std::string_view text, std::size_t index, std::size_t count)
{
    // Index 0 counts as 1 and the count stays whole: copyFrom("abcd", 0, 2) gives "ab".
    if (index < 1)
        index = 1;
    // Needed before substr, which throws when its start lies beyond the end.
    if (index > text.size())
        return {};
    // The result points into the caller's bytes and is valid only as long as they are.
    return text.substr(index - 1, count);
}
