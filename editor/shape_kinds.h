#pragma once

#include "editor/area_line.h"

#include <span>
#include <string_view>

// Everything the program calls a kind of shape, in one place.
struct ShapeKindNames {
    ShapeKind kind;
    std::string_view kindWord;   // the shape entry's first word: "POLY"
    std::string_view shapeWord;  // the area line's shape value as the tools write it: "poly"
    std::string_view longWord;   // the other spelling a page may give: "polygon"
    std::string_view html5Word;  // the value HTML5 knows: "poly", "rect", "circle"
    std::string_view caption;    // "Polygon"
    std::string_view drawText;   // the undo step of drawing one: "Draw Polygon"
};

// Polygon, rectangle and circle, in the order of the tool buttons.
std::span<const ShapeKindNames> shapeKinds();
// The names of a drawn kind; ShapeKind::Other has none.
const ShapeKindNames& namesOf(ShapeKind kind);
// The kind whose kind word the text is, or nothing.
const ShapeKindNames* kindOfWord(std::string_view kindWord);
// The kind a shape value names in either spelling, the letters' case as given or ignored.
enum class LetterCase { Exact, Ignored };
const ShapeKindNames* kindOfShapeValue(std::string_view value, LetterCase letterCase);
