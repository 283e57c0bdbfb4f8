#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where a page's image maps and images lie in its bytes, so that one map can be written back
// with every other byte as it was. The page is read by an HTML5 parser, so only what a browser
// builds counts: a <map> in a comment, a script, a <template>, a <textarea> or a <noscript> is
// no map. Offsets count the page's bytes as given, its byte order mark included.

// Bytes begin .. end - 1 of the page.
struct ByteSpan {
    std::size_t begin = 0;
    std::size_t end = 0;

    bool operator==(const ByteSpan&) const = default;
};

enum class AttributeQuoting { Double, Single, Unquoted, NoValue };

struct SourceAttribute {
    std::string name;     // as the page spells it
    std::string rawValue; // the value's bytes, without its quotes
    std::string value;    // what a browser reads: character references decoded, in UTF-8
    AttributeQuoting quoting = AttributeQuoting::NoValue;
    ByteSpan span;        // from the name's first byte to the value's last, a closing quote included
};

// A start tag, from its '<' to its '>'.
struct SourceTag {
    ByteSpan span;
    // In page order. A name written twice counts once, the first time, as browsers read it.
    std::vector<SourceAttribute> attributes;

    // The attribute of that name in any case, or null.
    const SourceAttribute* attribute(std::string_view name) const;
    // What a browser reads in that attribute; empty when the tag has none.
    std::string valueOf(std::string_view name) const;
};

struct ImageLayout {
    SourceTag tag;
    // What a browser reads in these attributes.
    std::string src;
    std::string usemap;
    std::string width;
    std::string height;
    std::optional<std::size_t> map; // the map its usemap names, in PageLayout::maps
};

struct MapLayout {
    std::string name; // what a browser reads in its name and id
    std::string id;
    SourceTag startTag;
    std::optional<ByteSpan> endTag; // its </map>; none when the parser ended the map without one
    // From the start tag's end to the end tag, or to where the parser ended the map.
    ByteSpan content;
    // The areas whose nearest map it is, in page order. An area the parser moved out of the
    // map's bytes (as misnested formatting tags make it) is not among them.
    std::vector<SourceTag> areas;
    std::vector<std::size_t> images; // the images whose usemap names it, in PageLayout::images
};

struct PageLayout {
    std::vector<MapLayout> maps;     // in the order browsers look a usemap's name up in
    std::vector<ImageLayout> images; // in the same order
    std::string lineEnd = "\n";      // the page's first line end: "\r\n", "\n" or "\r"
    // The encoding browsers read the page in: its byte order mark, else the charset a <meta> in
    // its first 1024 bytes declares, else UTF-8. Named as browsers resolve the declared label:
    // "ISO-8859-1" is read as "WINDOWS-1252".
    std::string charset = "UTF-8";
};

// Never fails. A page in UTF-16 has neither maps nor images here: the parser reads only
// encodings that write markup in ASCII bytes. The parser frees its tree recursively: give it
// only a page that nestsDeeperThan(page, pageDepthLimit) lets through.
PageLayout readPageLayout(std::string_view page);
