#pragma once

#include <string>
#include <string_view>
#include <vector>

// The image maps of an HTML page as a browser builds them: the page is parsed by an HTML5
// parser, so tags and attributes in any case, unquoted values, missing end tags, comments and
// scripts are read the way browsers read them.

struct PageAttribute {
    std::string name;   // in lower case
    std::string source; // the value as the page's bytes spell it, without its quotes
    std::string value;  // the value a browser sees: character references decoded, in UTF-8
    // The whole attribute as the page writes it: its name in the page's letter case, and any
    // "=" and value with the quotes around it.
    std::string written;
};

struct PageElement {
    std::vector<PageAttribute> attributes;

    // The attribute of that lower-case name, or null.
    const PageAttribute* attribute(std::string_view name) const;
};

struct PageMap {
    PageElement map;
    // The areas inside the map, in page order; an area belongs to the nearest map around it.
    std::vector<PageElement> areas;
};

struct PageMaps {
    std::vector<PageMap> maps;
    std::vector<PageElement> images;
};

// Never fails: any bytes are a page, most of them one without maps.
PageMaps readPageMaps(std::string_view page);
