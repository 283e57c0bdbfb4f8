#pragma once

#include <cstddef>
#include <string_view>

// Browsers stop nesting a page's elements at a few hundred levels; an HTML5 tree builder that
// goes on spends time growing with the square of the depth, so a page nested a million deep
// would never finish reading.
inline constexpr std::size_t pageDepthLimit = 512;

// Whether the page, read as an HTML5 parser builds it, holds an element nested deeper than
// the limit. A second parser measures it and stops at the first such element, so the answer
// costs time linear in the page's size. Stopping leaves that parser's memory behind: call it
// only in a child process that ends after the reading.
bool nestsDeeperThan(std::string_view page, std::size_t limit);
