#pragma once

#include <string>
#include <string_view>

// Every byte but the ASCII letters and digits becomes "%" and two upper-case hex digits;
// the text ends at its first NUL.
std::string UrlEscape(std::string_view text);
