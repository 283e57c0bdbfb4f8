#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text and integer rules shared by every part of the program. Texts are bytes.

// Reads a signed 32-bit decimal integer: leading blanks, an optional sign, digits.
// Anything else fails with "'<text>' is not a valid integer value".
std::int32_t strToInt(std::string_view text);

// The same rule, without the error: false when the text is not an integer.
bool tryStrToInt(std::string_view text, std::int32_t& value);

// Plain decimal: a minus sign when negative, no leading zeros.
std::string intToStr(std::int64_t value);

// Coordinate arithmetic that fails with "Integer overflow" outside 32 bits.
std::int32_t checkedAdd(std::int32_t a, std::int32_t b);
std::int32_t checkedSub(std::int32_t a, std::int32_t b);

// Fails with "List index out of bounds (<index>)" when index is outside the list.
template <typename T>
const T& listAt(const std::vector<T>& list, std::size_t index);
[[noreturn]] void throwListIndexOutOfBounds(std::int64_t index);

template <typename T>
const T& listAt(const std::vector<T>& list, std::size_t index)
{
    if (index >= list.size())
        throwListIndexOutOfBounds(static_cast<std::int64_t>(index));
    return list[index];
}

// Changes only the ASCII letters a to z.
std::string upperCaseAscii(std::string_view text);

// Position of the first occurrence of needle in text, counting from 1; 0 when absent.
std::size_t pos(std::string_view needle, std::string_view text);

// Characters index .. index + count - 1 of text, counting from 1; clipped to the text.
std::string_view copyFrom(std::string_view text, std::size_t index, std::size_t count = std::string_view::npos);
