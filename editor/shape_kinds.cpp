/*
 * Looks up the names of a kind in one constant table, by kind, kind word or shape value. The
 * references and pointers handed out lead into that table, so they stay valid for the whole run
 * and nobody has to free them.
 */
#include "editor/shape_kinds.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<ShapeKindNames, 3> kinds{{
    {ShapeKind::Poly, "POLY", "poly", "polygon", "poly", "Polygon", "Draw Polygon"},
    {ShapeKind::Rect, "RECT", "rect", "rectangle", "rect", "Rectangle", "Draw Rectangle"},
    {ShapeKind::Circ, "CIRC", "circ", "circle", "circle", "Circle", "Draw Circle"},
}};

bool sameLetters(std::string_view a, std::string_view b)
{
    // Only A to Z are folded, whatever the locale; other characters must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

} // namespace

std::span<const ShapeKindNames> shapeKinds()
{
    return kinds;
}

const ShapeKindNames& namesOf(ShapeKind kind)
{
    const auto found = std::ranges::find(kinds, kind, &ShapeKindNames::kind);
    // A reference must lead to some row, so a kind outside the table gets the first, the
    // polygon's.
    return found == kinds.end() ? kinds.front() : *found;
}

const ShapeKindNames* kindOfWord(std::string_view kindWord)
{
    const auto found = std::ranges::find(kinds, kindWord, &ShapeKindNames::kindWord);
    return found == kinds.end() ? nullptr : &*found;
}

const ShapeKindNames* kindOfShapeValue(std::string_view value, LetterCase letterCase)
{
    const auto same = [&](std::string_view word) {
        return letterCase == LetterCase::Exact ? value == word : sameLetters(value, word);
    };
    const auto found =
        std::ranges::find_if(kinds, [&](const ShapeKindNames& names) { return same(names.shapeWord) || same(names.longWord); });
    return found == kinds.end() ? nullptr : &*found;
}
