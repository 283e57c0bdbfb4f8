#pragma once

#include <string>
#include <string_view>
#include <vector>

// The kinds of HTML the dialog writes. Classic is the area lines as they are; HTML5 is markup
// a validator accepts, with alt texts; Responsive SVG scales with the page.
enum class HtmlFormat { Classic, Html5, ResponsiveSvg };

inline constexpr HtmlFormat allHtmlFormats[] = {HtmlFormat::Classic, HtmlFormat::Html5, HtmlFormat::ResponsiveSvg};

// The name the user chooses it by.
const char* htmlFormatCaption(HtmlFormat format);
// The word it is remembered by; any other word reads as Classic.
const char* htmlFormatKey(HtmlFormat format);
HtmlFormat htmlFormatOfKey(std::string_view key);

// What the HTML is made of: the picture, the map's name and the shape list with its area lines.
struct MapMarkupSource {
    std::string imageSrc;
    std::string mapName;
    int width = 0; // the picture's own size
    int height = 0;
    std::vector<std::string> entries;
    std::vector<std::string> lines;
};

std::vector<std::string> buildMarkup(HtmlFormat format, const MapMarkupSource& source);
