#pragma once

#include <string>
#include <vector>

// The HTML that binds the picture to its map: the img line, an empty line, the map element
// holding every area line unchanged, an empty line and the closing tag. Nothing is escaped.
std::vector<std::string> buildHtmlLines(const std::string& imageSrc, const std::string& mapName,
                                        const std::vector<std::string>& areaLines);
