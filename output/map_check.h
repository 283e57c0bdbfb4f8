#pragma once

#include <string>
#include <vector>

// Something about one area that a web author would want to know before publishing the map.
struct MapProblem {
    int area = 0;      // its index in the shape list
    std::string text;  // what is wrong, as the check list shows it after the area
};

// Looks at every area of the map on a picture of the given size, in list order.
std::vector<MapProblem> checkMap(const std::vector<std::string>& entries, const std::vector<std::string>& lines,
                                 int pictureWidth, int pictureHeight);
