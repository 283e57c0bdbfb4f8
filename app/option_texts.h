#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How the four drawing options are stored as texts and read back at start-up.

// Checked only for exactly "YES".
bool transparentFromText(std::string_view text);
std::string transparentToText(bool checked);
// The integer, or the default when the text is empty or no integer.
std::int32_t colourFromText(std::string_view text, std::int32_t fallback);
// The list index: the integer when it is 0 to 4, no selection (-1) for any other integer,
// "Dot" (2) when the text is empty or no integer.
int lineStyleFromText(std::string_view text);

constexpr std::int32_t defaultBackground = 12632256;
constexpr std::int32_t defaultLineColour = 255;
