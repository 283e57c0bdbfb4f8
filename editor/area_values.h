#pragma once

#include <string>
#include <string_view>

// What the Edit command reads back out of a shape's area line: its four values. Each marker is looked for only after the value read before it, so a
// quote inside the URL cuts the URL but the target is still found.
struct AreaLineValues {
    std::string shape;
    std::string coords;
    std::string url;
    std::string target;
};

AreaLineValues scanAreaLine(std::string_view areaLine);

// What follows the target's closing quote, as the scan finds it: the attributes the editor does
// not set itself and the tag's end, which a rebuilt line keeps. Nothing when the target has no
// closing quote.
std::string_view afterTargetOf(std::string_view areaLine);
