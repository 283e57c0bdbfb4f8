#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Something about one area that a web author would want to know before publishing the map.
struct MapProblem {
    int area = 0;      // its index in the shape list; -1 for a note on the whole map
    std::string text;  // what is wrong, as the check list shows it after the area
};

// Looks at every area of the map on a picture of the given size (none: 0 x 0), in list order.
// Finding where clicks reach the areas tries at most coverWork edges and points in all; a note
// says when that was not enough, since a map of many large polygons lying on one another would
// keep it busy for minutes.
std::vector<MapProblem> checkMap(const std::vector<std::string>& entries, const std::vector<std::string>& lines,
                                 int pictureWidth, int pictureHeight, std::int64_t coverWork = 40'000'000);
