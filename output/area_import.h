#pragma once

#include "output/html_page.h"

#include <string>
#include <variant>

// One area of a page as the parts of a shape entry and an area line in the program's own form.
struct ImportedArea {
    std::string kindWord; // "POLY", "RECT" or "CIRC"
    std::string name;
    std::string shape;  // "poly", "rect" or "circ"
    std::string coords; // integers joined by ","
    std::string href;
    std::string target;
    // The area's other attributes as the page writes them, each after a blank, in its order.
    std::string otherAttributes;

    bool operator==(const ImportedArea&) const = default;
};

enum class AreaSkip { Default, Percentage, WrongCount, Unreadable };

// The kind comes from shape, matched without regard to case: rect or rectangle, circle or circ,
// poly or polygon; a missing or unknown shape is a rectangle, as in HTML. Coordinates are
// separated by blanks or commas and rounded to integers; a rectangle takes 4, a circle 3 and a
// polygon an even number. href and target keep the page's own spelling, so that the program's
// HTML comes back unchanged; a missing one is empty. The name is alt, else title, else id,
// else the kind and the area's number, counting the map's areas from 1. Every other attribute
// is kept as written, a line break in it made a blank.
std::variant<ImportedArea, AreaSkip> importArea(const PageElement& area, int number);
