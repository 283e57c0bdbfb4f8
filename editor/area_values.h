#pragma once

#include <string>
#include <string_view>

// What the Edit command reads back out of a shape: the name from its entry, the four values
// from its area line. Each marker is looked for only after the value read before it, so a
// quote inside the URL cuts the URL but the target is still found.
struct AreaLineValues {
    std::string shape;
    std::string coords;
    std::string url;
    std::string target;
};

AreaLineValues scanAreaLine(std::string_view areaLine);

// Everything after the first blank of the entry; all of it when it has no blank.
std::string areaNameOf(std::string_view shapeEntry);
