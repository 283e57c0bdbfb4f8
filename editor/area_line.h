#pragma once

#include <string>
#include <string_view>
#include <vector>

// An area line is one HTML area element: shape, coords, href and target, in that order.
// A shape entry is a kind word, one blank and the area name.

enum class ShapeKind { Poly, Rect, Circ, Other };

// The kind is the first four characters of the shape entry, compared case-sensitively.
ShapeKind kindOf(std::string_view shapeEntry);

// An area line taken apart around its coordinate text. The views point into the line read.
struct CoordinateReading {
    std::string_view prefix; // up to and including the quote that opens the coordinates
    std::string_view rest;   // from the quote that closes them to the end
    std::vector<std::string_view> xs;
    std::vector<std::string_view> ys;
};

// Items are dealt out alternately to x and y; the last item always goes to y.
// A coordinate text without a comma gives two empty lists. Never fails.
CoordinateReading readCoordinates(std::string_view areaLine);

// <area shape="SHAPE" coords="COORDS" href="URL" target="TARGET">, or with what follows the
// target's closing quote given: the attributes a line kept after its target, and its end.
std::string buildAreaLine(std::string_view shape, std::string_view coords, std::string_view url,
                          std::string_view target, std::string_view afterTarget = ">");
