/*
 * Reads, rebuilds and checks the attributes that follow the target in an area's line. Each
 * attribute is kept both as its name and as the exact text written, so a line rebuilt from them
 * keeps their spelling and quotes. Typed names and values are turned into the same form, and a
 * written value can be taken out of it again.
 */
#include "editor/kept_attributes.h"

#include "editor/area_values.h"

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// As the HTML tokenizer ends an attribute's name.
bool endsName(char c)
{
    return isBlank(c) || c == '/' || c == '>' || c == '=';
}

} // namespace

std::vector<KeptAttribute> keptAttributesOf(std::string_view areaLine)
{
    const std::string_view text = afterTargetOf(areaLine);
    std::vector<KeptAttribute> attributes;
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && isBlank(text[at]))
            ++at;
    };
    while (true) {
        // Stray slashes, such as the one in "/>", separate attributes and are dropped.
        while (at < text.size() && (isBlank(text[at]) || text[at] == '/'))
            ++at;
        if (at >= text.size() || text[at] == '>')
            break;
        const std::size_t start = at;
        // A name may begin with "=", which then belongs to it.
        ++at;
        // For "=a=1" the name is "=a" and the value 1: the first character was taken without a
        // test.
        while (at < text.size() && !endsName(text[at]))
            ++at;
        const std::size_t nameEnd = at;
        std::size_t end = nameEnd;
        skipBlanks();
        if (at < text.size() && text[at] == '=') {
            ++at;
            skipBlanks();
            if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
                const std::size_t close = text.find(text[at], at + 1);
                // A quote that is not closed takes the rest of the text as its value.
                at = close == std::string_view::npos ? text.size() : close + 1;
            } else {
                // A slash does not end an unquoted value: a=b/c is one attribute.
                while (at < text.size() && !isBlank(text[at]) && text[at] != '>')
                    ++at;
            }
            end = at;
        } else {
            // No value follows, so the blanks just skipped are not part of this attribute.
            at = nameEnd;
        }
        // From alt = "x" nohref> come the name alt, written as alt = "x", and then nohref, whose
        // name and written text are the same.
        attributes.push_back({std::string(text.substr(start, nameEnd - start)), std::string(text.substr(start, end - start))});
    }
    return attributes;
}

std::string lineWithKeptAttributes(std::string_view areaLine, const std::vector<KeptAttribute>& attributes)
{
    const std::string_view after = afterTargetOf(areaLine);
    // Null is tested rather than empty: a line that ends right after its target can still be given
    // attributes.
    if (after.data() == nullptr)
        return std::string(areaLine);
    // The view is the tail of the line, so the difference in size is the length up to and
    // including the target. Anything after the old ">" is dropped too.
    std::string line(areaLine.substr(0, areaLine.size() - after.size()));
    for (const KeptAttribute& attribute : attributes)
        line.append(" ").append(attribute.written);
    return line.append(">");
}

KeptAttribute typedAttribute(std::string_view name, std::string_view value)
{
    if (value.empty())
        return {std::string(name), std::string(name)};
    std::string written(name);
    written.append("=\"");
    for (const char c : value) {
        if (c == '"')
            written.append("&quot;");
        else
            written.push_back(c);
    }
    return {std::string(name), written.append("\"")};
}

std::string writtenValueOf(const KeptAttribute& attribute)
{
    // The written text must begin with the name, as both makers of attributes here ensure. For alt
    // = "x" what remains is cut down step by step to x; an entity such as &quot; stays as written.
    std::string_view rest = std::string_view(attribute.written).substr(attribute.name.size());
    while (!rest.empty() && isBlank(rest.front()))
        rest.remove_prefix(1);
    if (rest.empty() || rest.front() != '=')
        return {};
    rest.remove_prefix(1);
    while (!rest.empty() && isBlank(rest.front()))
        rest.remove_prefix(1);
    if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
        const char quote = rest.front();
        rest.remove_prefix(1);
        // The closing quote is absent when the line ended inside the value.
        if (!rest.empty() && rest.back() == quote)
            rest.remove_suffix(1);
    }
    return std::string(rest);
}

std::optional<std::string> attributeNameProblem(std::string_view name)
{
    if (name.empty())
        return "An attribute needs a name.";
    for (const char c : name) {
        // Where char is signed, bytes of non-ASCII letters are negative and would otherwise count
        // as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || isBlank(c) || c == '"' || c == '\'' || c == '>' || c == '/' || c == '='
            || c == '<')
            return "\"" + std::string(name) + "\" is not an attribute name.";
    }
    // HTML attribute names ignore case, so HREF must be refused like href.
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (lower == "shape" || lower == "coords")
        return "The " + lower + " of an area is set by drawing it, reshaping it or with Coordinates...";
    if (lower == "href" || lower == "target")
        return "The " + lower + " of an area is set in its Map Area Properties.";
    return std::nullopt;
}
