#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text files: a line ends at CR LF, a lone LF or a lone CR; a last line without a break
// is a line; a break at the very end adds no empty line.
std::vector<std::string> readLines(std::string_view bytes);

// Every line followed by CR LF, the last one too; no byte order mark.
std::string writeLinesCrLf(const std::vector<std::string>& lines);
