/*
 * Finds where a page's maps, areas and images stand in its bytes, with their attributes' values
 * and quoting. readPageLayout settles the line end and the charset, from a byte order mark or else
 * from a declaration near the start, then parses the page and walks the tree. The parser leaves
 * pointers into the page text, which TagReader turns into byte offsets, so the page's bytes must
 * stay in place meanwhile. Last, areas are sorted by position and images are tied to maps through
 * their usemap.
 */
#include "output/page_layout.h"

#include <gumbo.h>
#include <myencoding/encoding.h>

#include <QByteArrayView>
#include <QString>
#include <QStringConverter>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

namespace {

bool isAsciiSpace(char c)
{
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    // Texts of different length are unequal. Letters outside ASCII are compared byte by byte, with
    // no case folding.
    return std::ranges::equal(a, b, [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// The encoding a label names in the Encoding Standard's table, which browsers follow; none for
// a label they do not know.
std::optional<std::string> encodingLabelled(std::string_view label)
{
    while (!label.empty() && isAsciiSpace(label.front()))
        label.remove_prefix(1);
    while (!label.empty() && isAsciiSpace(label.back()))
        label.remove_suffix(1);
    myencoding_t encoding;
    if (label.empty() || !myencoding_by_name(label.data(), label.size(), &encoding))
        return std::nullopt;
    // Gives the table's name for the encoding, not the label as written, so that different labels
    // of one encoding compare equal afterwards.
    return std::string(myencoding_name_by_id(encoding, nullptr));
}

// A content attribute's "text/html; charset=..." as the HTML standard reads it; the text is in
// lower case already.
std::optional<std::string> encodingInContent(std::string_view content)
{
    std::size_t at = 0;
    // A "charset" with no "=" after it is passed over and the search goes on behind it: "charset;
    // charset=utf-8" still gives the second one's label.
    for (;;) {
        const std::size_t found = content.find("charset", at);
        if (found == std::string_view::npos)
            return std::nullopt;
        at = found + 7;
        while (at < content.size() && isAsciiSpace(content[at]))
            ++at;
        if (at < content.size() && content[at] == '=') {
            ++at;
            break;
        }
    }
    while (at < content.size() && isAsciiSpace(content[at]))
        ++at;
    if (at >= content.size())
        return std::nullopt;
    const char quote = content[at];
    if (quote == '"' || quote == '\'') {
        // A quote that is not closed makes the whole declaration void, rather than taking the rest
        // of the text as the label.
        const std::size_t close = content.find(quote, at + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        return encodingLabelled(content.substr(at + 1, close - at - 1));
    }
    const std::size_t stop = content.find_first_of("\t\n\f\r ;", at);
    // An unquoted label ends at a blank or a semicolon; with neither, npos as the length takes the
    // rest of the text.
    return encodingLabelled(content.substr(at, stop == std::string_view::npos ? stop : stop - at));
}

// The HTML standard's prescan of a page's first bytes for the <meta> that declares its charset.
// The parser's own library has one, but it takes a <meta> inside a comment and stops at a
// label it does not know.
class MetaPrescan {
public:
    explicit MetaPrescan(std::string_view bytes) : bytes_(bytes) {}

    // Walks the bytes from tag to tag, and each branch moves at_ forward, so the loop ends.
    // Comments and the attributes of other tags are stepped over as units, which keeps a "<meta"
    // inside them from being taken for a tag. A comment or a tag that is cut off ends the search
    // with no result.
    std::optional<std::string> encoding()
    {
        while (!atEnd()) {
            if (startsWith("<!--")) {
                // The dashes of "<!--" may close it too: "<!-->" is a whole comment.
                const std::size_t close = bytes_.find("-->", at_ + 2);
                if (close == std::string_view::npos)
                    return std::nullopt;
                at_ = close + 3;
            } else if (startsWith("<meta") && at_ + 5 < bytes_.size()
                       && (isAsciiSpace(bytes_[at_ + 5]) || bytes_[at_ + 5] == '/')) {
                // Stops on the blank or slash after the name, where nextAttribute can begin.
                at_ += 5;
                if (auto found = metaEncoding())
                    return found;
                // metaEncoding has read up to the '>' or the end of the bytes; a <meta> with no
                // usable charset does not end the search.
                ++at_;
            } else if (startsWithTagName()) {
                at_ = bytes_.find_first_of("\t\n\f\r >", at_);
                if (at_ == std::string_view::npos)
                    return std::nullopt;
                // The attributes are read just to step over them: a '>' inside a quoted value does
                // not end the tag.
                while (nextAttribute()) {
                }
                ++at_;
            } else if (startsWith("<!") || startsWith("</") || startsWith("<?")) {
                at_ = bytes_.find('>', at_ + 1);
                if (at_ == std::string_view::npos)
                    return std::nullopt;
                ++at_;
            } else {
                ++at_;
            }
        }
        return std::nullopt;
    }

private:
    // Names and values in lower case.
    struct Attribute {
        std::string name;
        std::string value;
    };

    bool atEnd() const { return at_ >= bytes_.size(); }
    char current() const { return bytes_[at_]; }

    bool startsWith(std::string_view text) const
    {
        // The subtraction is unsigned and would wrap if at_ lay past the end; encoding() tests
        // atEnd() before it calls this.
        return bytes_.size() - at_ >= text.size() && equalIgnoringCase(bytes_.substr(at_, text.size()), text);
    }

    bool startsWithTagName() const
    {
        // Accepts "<a" and "</a" in either case of letter, but not "<!", "<?" or "</" followed by
        // something else. The '\0' stands in when the bytes end before a letter.
        std::size_t letter = at_ + 1;
        if (letter < bytes_.size() && bytes_[letter] == '/')
            ++letter;
        const char c = letter < bytes_.size() ? lowerAscii(bytes_[letter]) : '\0';
        return current() == '<' && c >= 'a' && c <= 'z';
    }

    template <typename Predicate>
    void skipWhile(Predicate skipped)
    {
        while (!atEnd() && skipped(current()))
            ++at_;
    }

    // Gathers the whole tag before deciding, because the attributes may come in any order. A
    // charset attribute counts by itself, while a charset inside content counts only together with
    // http-equiv="content-type". So content="text/html; charset=utf-8" alone gives no encoding.
    std::optional<std::string> metaEncoding()
    {
        std::set<std::string> seen;
        bool gotPragma = false;
        enum class NeedPragma { Unknown, No, Yes } needPragma = NeedPragma::Unknown;
        bool charsetGiven = false;
        std::optional<std::string> charset;
        while (auto attribute = nextAttribute()) {
            // The first attribute of a name wins; later ones with the same name are ignored.
            if (!seen.insert(attribute->name).second)
                continue;
            if (attribute->name == "http-equiv") {
                gotPragma = gotPragma || attribute->value == "content-type";
            } else if (attribute->name == "content") {
                // A charset attribute read earlier is not replaced by the one in content.
                if (auto found = encodingInContent(attribute->value); found && !charsetGiven) {
                    charset = found;
                    charsetGiven = true;
                    needPragma = NeedPragma::Yes;
                }
            } else if (attribute->name == "charset") {
                // Replaces what content gave, even if the label is unknown. The charset is then
                // empty and the tag declares nothing, whatever its content says.
                charset = encodingLabelled(attribute->value);
                charsetGiven = true;
                needPragma = NeedPragma::No;
            }
        }
        if (needPragma == NeedPragma::Unknown || (needPragma == NeedPragma::Yes && !gotPragma) || !charset)
            return std::nullopt;
        // Markup in UTF-16 could not have been read to find the declaration.
        if (*charset == "UTF-16LE" || *charset == "UTF-16BE")
            return "UTF-8";
        if (*charset == "X-USER-DEFINED")
            return "WINDOWS-1252";
        return charset;
    }

    // Reads one attribute and leaves at_ behind it. None means either that the tag has ended, with
    // at_ on its '>', or that the bytes ran out; an attribute cut off by the end is dropped in
    // most places rather than returned half read.
    std::optional<Attribute> nextAttribute()
    {
        skipWhile([](char c) { return isAsciiSpace(c) || c == '/'; });
        if (atEnd() || current() == '>')
            return std::nullopt;
        Attribute attribute;
        for (;; ++at_) {
            if (atEnd())
                return std::nullopt;
            const char c = current();
            // An "=" in first place belongs to the name: "=a=b" is the attribute "=a" with the
            // value "b".
            if (c == '=' && !attribute.name.empty()) {
                ++at_;
                return withValue(std::move(attribute));
            }
            if (isAsciiSpace(c))
                break;
            // The character is not consumed: the next call skips a slash, or sees the '>' and
            // reports the end of the tag.
            if (c == '/' || c == '>')
                return attribute;
            attribute.name += lowerAscii(c);
        }
        // Blanks may stand between name and "=", so "charset = x" is one attribute. Without an
        // "=", at_ is already at the start of the next attribute.
        skipWhile(isAsciiSpace);
        if (atEnd() || current() != '=')
            return attribute;
        ++at_;
        return withValue(std::move(attribute));
    }

    // Expects at_ just behind the "=".
    std::optional<Attribute> withValue(Attribute attribute)
    {
        skipWhile(isAsciiSpace);
        if (atEnd())
            return std::nullopt;
        const char first = current();
        // "charset=>" has an empty value, and the '>' stays in place to end the tag.
        if (first == '>')
            return attribute;
        if (first == '"' || first == '\'') {
            for (++at_; !atEnd(); ++at_) {
                if (current() == first) {
                    ++at_;
                    return attribute;
                }
                attribute.value += lowerAscii(current());
            }
            return std::nullopt;
        }
        // A slash does not end an unquoted value, so "a/b" is read whole.
        for (; !atEnd() && !isAsciiSpace(current()) && current() != '>'; ++at_)
            attribute.value += lowerAscii(current());
        return attribute;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

struct ByteOrderMark {
    std::size_t size;
    const char* charset;
};

std::optional<ByteOrderMark> byteOrderMarkOf(std::string_view page)
{
    if (page.starts_with("\xEF\xBB\xBF"))
        return ByteOrderMark{3, "UTF-8"};
    if (page.starts_with("\xFE\xFF"))
        return ByteOrderMark{2, "UTF-16BE"};
    if (page.starts_with("\xFF\xFE"))
        return ByteOrderMark{2, "UTF-16LE"};
    return std::nullopt;
}

std::string lineEndOf(std::string_view page)
{
    // The first line break decides for the whole page, and a page without one gets "\n". With a
    // "\r" as the last character, substr starts exactly at the end, which is allowed and gives an
    // empty text.
    const std::size_t at = page.find_first_of("\r\n");
    if (at == std::string_view::npos || page[at] == '\n')
        return "\n";
    return page.substr(at + 1, 1) == "\n" ? "\r\n" : "\r";
}

using ParsedPage = std::unique_ptr<GumboOutput, void (*)(GumboOutput*)>;

// The pointers to original text in the result lead into the given text, so its bytes must outlive
// any use of them. The unique_ptr frees the tree.
ParsedPage parsed(std::string_view text)
{
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    return ParsedPage(gumbo_parse_with_options(&options, text.data(), text.size()),
                      [](GumboOutput* output) { gumbo_destroy_output(&kGumboDefaultOptions, output); });
}

// The parser decodes the character references of a value already turned into UTF-8. The value
// sits in a tag with its own quoting, since what follows a reference changes its reading.
std::string referencesDecoded(const std::string& value, AttributeQuoting quoting)
{
    const char* quote = quoting == AttributeQuoting::Double ? "\"" : quoting == AttributeQuoting::Single ? "'" : "";
    const ParsedPage tag = parsed(std::string("<p v=") + quote + value + quote + ">");
    const GumboVector& html = tag->root->v.element.children;
    // The parser builds html, head and body around the lone tag, so body is the last child of
    // html. The text given to the parser is gone by now; what is read from here on belongs to the
    // tree.
    const auto* body = static_cast<const GumboNode*>(html.data[html.length - 1]);
    const GumboVector& inBody = body->v.element.children;
    if (inBody.length == 0)
        return {};
    const auto* p = static_cast<const GumboNode*>(inBody.data[0]);
    const GumboAttribute* read = gumbo_get_attribute(&p->v.element.attributes, "v");
    return read ? read->value : std::string();
}

// Tags and attributes with their places in the page, read from the parser's pointers into it.
class TagReader {
public:
    TagReader(std::string_view page, const std::string& charset) : page_(page)
    {
        // The parser reads the page as UTF-8: a value's other bytes need the page's own decoding.
        if (charset != "UTF-8")
            decoder_ = QStringDecoder(charset.c_str(), QStringConverter::Flag::Stateless);
    }

    // The pointer must lead into page_. Offsets count from the page's first byte, a byte order
    // mark included, because the parsed text is a part of the same buffer.
    std::size_t offsetOf(const char* data) const { return static_cast<std::size_t>(data - page_.data()); }

    SourceTag tagOf(const GumboElement& element)
    {
        SourceTag tag;
        const std::size_t begin = offsetOf(element.original_tag.data);
        tag.span = {begin, begin + element.original_tag.length};
        tag.attributes.reserve(element.attributes.length);
        for (unsigned i = 0; i < element.attributes.length; ++i)
            tag.attributes.push_back(attributeOf(*static_cast<const GumboAttribute*>(element.attributes.data[i])));
        return tag;
    }

private:
    SourceAttribute attributeOf(const GumboAttribute& attribute)
    {
        SourceAttribute read;
        const GumboStringPiece name = attribute.original_name;
        const GumboStringPiece value = attribute.original_value;
        read.name.assign(name.data, name.length);
        const std::size_t nameBegin = offsetOf(name.data);
        const std::size_t nameEnd = nameBegin + name.length;
        // A name without a value has its own text given as its value's.
        if (value.data > name.data) {
            std::string_view text(value.data, value.length);
            // The span covers the name, the "=" and the value with its quotes, while rawValue
            // leaves the quotes out.
            read.span = {nameBegin, offsetOf(value.data) + value.length};
            if (!text.empty() && (text.front() == '"' || text.front() == '\'')) {
                read.quoting = text.front() == '"' ? AttributeQuoting::Double : AttributeQuoting::Single;
                text.remove_prefix(1);
                // The closing quote is taken off only if it is there and matches the opening one.
                if (!text.empty() && text.back() == value.data[0])
                    text.remove_suffix(1);
            } else {
                read.quoting = AttributeQuoting::Unquoted;
            }
            read.rawValue = text;
        } else {
            // "alt=" just before the tag's end is an empty value the parser gives as none.
            std::size_t after = nameEnd;
            while (after < page_.size() && isAsciiSpace(page_[after]))
                ++after;
            const bool equals = after < page_.size() && page_[after] == '=';
            // For "alt=" the span takes in the "=" and blanks before it; for a bare "alt" it ends
            // with the name.
            read.quoting = equals ? AttributeQuoting::Unquoted : AttributeQuoting::NoValue;
            read.span = {nameBegin, equals ? after + 1 : nameEnd};
        }
        // Comes last because valueRead needs the raw value and the quoting set above.
        read.value = valueRead(attribute, read);
        return read;
    }

    std::string valueRead(const GumboAttribute& attribute, const SourceAttribute& read)
    {
        const bool ascii =
            std::ranges::all_of(read.rawValue, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        // The parser's value is kept when there is no valid decoder, as on UTF-8 pages, and when
        // the raw value is pure ASCII.
        if (!decoder_.isValid() || ascii)
            return attribute.value;
        // The bytes are decoded from the page's charset first and the character references after
        // that, so the second parse gets proper UTF-8.
        const QString text = decoder_.decode(QByteArrayView(read.rawValue));
        return referencesDecoded(text.toStdString(), read.quoting);
    }

    std::string_view page_;
    QStringDecoder decoder_;
};

MapLayout mapOf(const GumboElement& element, TagReader& reader, std::size_t parsedFrom, std::size_t pageSize)
{
    MapLayout map;
    map.startTag = reader.tagOf(element);
    map.name = map.startTag.valueOf("name");
    map.id = map.startTag.valueOf("id");
    // The parser gives a map closed by another end tag, such as a </p> around it, that tag.
    const std::string_view endText(element.original_end_tag.data, element.original_end_tag.length);
    // For "</map>" the name starts at 2 and ends at 5, giving "map". The size test below comes
    // before the subtraction, which would wrap for an empty end tag.
    const std::size_t nameEnd = std::min(endText.find_first_of("\t\n\f\r />", 2), endText.size());
    if (endText.size() > 2 && equalIgnoringCase(endText.substr(2, nameEnd - 2), "map")) {
        const std::size_t begin = reader.offsetOf(endText.data());
        map.endTag = ByteSpan{begin, begin + endText.size()};
        map.content = {map.startTag.span.end, begin};
    } else {
        // Misnested formatting tags can take a map off the parser's stack without an end at all.
        const std::size_t end = std::min<std::size_t>(parsedFrom + element.end_pos.offset, pageSize);
        // The parser's offset counts from where parsing began, so parsedFrom was added to it. The
        // two limits keep the content inside the page and its end from falling before its start.
        map.content = {map.startTag.span.end, std::max(end, map.startTag.span.end)};
    }
    return map;
}

std::optional<std::size_t> mapNamedBy(const std::string& usemap, const std::vector<MapLayout>& maps)
{
    const std::size_t hash = usemap.find('#');
    // A bare "#" names nothing. Without this test its empty name would match any map that lacks a
    // name or an id, since those are stored as empty texts.
    if (hash == std::string::npos || hash + 1 == usemap.size())
        return std::nullopt;
    const std::string_view wanted = std::string_view(usemap).substr(hash + 1);
    for (std::size_t i = 0; i < maps.size(); ++i)
        if (maps[i].name == wanted || maps[i].id == wanted)
            return i;
    return std::nullopt;
}

void readTree(const GumboNode* document, TagReader& reader, std::size_t parsedFrom, std::size_t pageSize,
              PageLayout& layout)
{
    // Walked with a stack of its own, each node with the map it is in: a page may nest deeply.
    std::vector<std::pair<const GumboNode*, std::optional<std::size_t>>> pending{{document, std::nullopt}};
    while (!pending.empty()) {
        // Copied out, since pop_back destroys the entry. The map is held as an index because
        // layout.maps may grow during the walk, which would leave a pointer dangling.
        auto [node, map] = pending.back();
        pending.pop_back();
        const GumboVector* children = nullptr;
        if (node->type == GUMBO_NODE_DOCUMENT) {
            children = &node->v.document.children;
        } else if (node->type == GUMBO_NODE_ELEMENT) {
            const GumboElement& element = node->v.element;
            if (element.tag_namespace == GUMBO_NAMESPACE_HTML) {
                // Browsers run scripts, and then read what a <noscript> holds as text.
                if (element.tag == GUMBO_TAG_NOSCRIPT)
                    continue;
                if (element.tag == GUMBO_TAG_MAP) {
                    layout.maps.push_back(mapOf(element, reader, parsedFrom, pageSize));
                    // Passed on to the children below, so an area belongs to the innermost map
                    // around it.
                    map = layout.maps.size() - 1;
                } else if (element.tag == GUMBO_TAG_AREA && map) {
                    MapLayout& in = layout.maps[*map];
                    SourceTag area = reader.tagOf(element);
                    // The tree may hold an area in a map although its tag stands elsewhere in the
                    // page; such an area is not listed.
                    if (area.span.begin >= in.content.begin && area.span.end <= in.content.end)
                        in.areas.push_back(std::move(area));
                } else if (element.tag == GUMBO_TAG_IMG) {
                    ImageLayout image;
                    image.tag = reader.tagOf(element);
                    image.src = image.tag.valueOf("src");
                    image.usemap = image.tag.valueOf("usemap");
                    image.width = image.tag.valueOf("width");
                    image.height = image.tag.valueOf("height");
                    layout.images.push_back(std::move(image));
                }
            }
            // Reached for elements outside the HTML namespace too, so HTML nested in an SVG is
            // still found.
            children = &element.children;
        }
        if (children)
            for (unsigned i = children->length; i-- > 0;)
                pending.emplace_back(static_cast<const GumboNode*>(children->data[i]), map);
    }
}

} // namespace

const SourceAttribute* SourceTag::attribute(std::string_view name) const
{
    for (const SourceAttribute& attribute : attributes)
        if (equalIgnoringCase(attribute.name, name))
            return &attribute;
    return nullptr;
}

std::string SourceTag::valueOf(std::string_view name) const
{
    const SourceAttribute* found = attribute(name);
    // A missing attribute and an empty one look the same here; attribute() tells them apart.
    return found ? found->value : std::string();
}

PageLayout readPageLayout(std::string_view page)
{
    PageLayout layout;
    layout.lineEnd = lineEndOf(page);
    const std::optional<ByteOrderMark> mark = byteOrderMarkOf(page);
    // A byte order mark outranks a declared charset. With neither, the layout keeps its default.
    if (mark)
        layout.charset = mark->charset;
    else if (std::optional<std::string> declared = MetaPrescan(page.substr(0, 1024)).encoding())
        layout.charset = *declared;
    // The parser takes its text as UTF-8, so for UTF-16 the layout carries the line end and
    // charset but no maps or images.
    if (layout.charset.starts_with("UTF-16"))
        return layout;

    // Without its byte order mark, which the parser would take for text before the doctype.
    const std::size_t parsedFrom = mark ? mark->size : 0;
    // The tree must live until readTree is done, as the nodes are read in place.
    const ParsedPage tree = parsed(page.substr(parsedFrom));
    TagReader reader(page, layout.charset);
    readTree(tree->document, reader, parsedFrom, page.size(), layout);

    // Areas in page order: the parser moves an area written in a table row before the table.
    for (MapLayout& map : layout.maps)
        std::ranges::sort(map.areas, {}, [](const SourceTag& area) { return area.span.begin; });
    for (std::size_t i = 0; i < layout.images.size(); ++i) {
        ImageLayout& image = layout.images[i];
        // The link is kept both ways as indices, which hold because neither list grows any more.
        // Several images may share one map.
        image.map = mapNamedBy(image.usemap, layout.maps);
        if (image.map)
            layout.maps[*image.map].images.push_back(i);
    }
    return layout;
}
