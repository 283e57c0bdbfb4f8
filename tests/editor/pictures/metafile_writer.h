#pragma once

#include <string>

// Windows metafiles for the tests, written record by record. Both are one inch wide and half an
// inch high, 96 x 48 pixels on a screen of 96 dots per inch, with a red square filling their
// left half and nothing else drawn.

// A placeable WMF; with text, a large black "W" stands in the right half as well.
std::string makeWmf(bool withText);

std::string makeEmf();

// Metafiles 30 times as large, 2880 x 1440 pixels, whose red square is followed by the given
// number of rectangles that each fill the whole page: seconds of drawing in a few bytes each.
std::string makeSlowWmf(int fullPageRectangles);
std::string makeSlowEmf(int fullPageRectangles);
