#pragma once

#include "output/page_layout.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A page written back with one change and every other byte as it was: one map's areas, or a new
// map for an image. The layout is the page's own, as readPageLayout gives it.

// One area of a map as it is to be written: one of the map's areas, as it was or with new
// bytes, or a new one.
struct AreaToWrite {
    static AreaToWrite kept(std::size_t area) { return {area, std::nullopt}; }
    static AreaToWrite replaced(std::size_t area, std::string bytes) { return {area, std::move(bytes)}; }
    static AreaToWrite added(std::string bytes) { return {std::nullopt, std::move(bytes)}; }

    std::optional<std::size_t> area;  // the map's area it stands for, in MapLayout::areas
    std::optional<std::string> bytes; // its whole tag, in the page's charset; none for the area's own
};

// The page with the map's areas as listed and every byte outside the map's content as it was.
// Inside it, all that is not an area (text, comments, other elements) stays; the most listed
// areas that keep their page order keep their places too; every other area of the map is taken
// out with the line end and indentation before it. A new area, or one moved out of that order,
// begins a new line right after the area listed before it, or after the map's start tag when it
// is listed first: the page's line end, then the indentation of the map's first area that begins
// a line, else the map's line's plus two spaces (a tab on a line indented with tabs). Fails with
// "List index out of bounds" for a map or area the layout does not have.
std::string writeMapAreas(std::string_view page, const PageLayout& layout, std::size_t map,
                          const std::vector<AreaToWrite>& areas);

// The page with an empty map named mapName (in UTF-8) right after the image's tag, its end tag on
// a line of its own, and the image's usemap naming it: the usemap it has is replaced, else one is
// added after its last attribute. The name should be no other map's name or id.
std::string insertMapAfterImage(std::string_view page, const PageLayout& layout, std::size_t image,
                                std::string_view mapName);

// The text for a page in that charset, each character the charset cannot hold written as a
// numeric character reference, "&#8364;". The text's markup is left as it is. A charset Qt does
// not know keeps only ASCII.
std::string encodeForCharset(std::string_view utf8Text, const std::string& charset);
