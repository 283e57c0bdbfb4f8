/*
 * Turns one area element of a page into the program's own parts, or into the reason it is skipped.
 * The kind is settled first, since it decides how many coordinates are right; then the coordinates
 * are read and counted, and only an area that passes gets its name, link and remaining attributes.
 * Values come from the page in two spellings: the decoded value for shape and coordinates, the
 * source as written for href and target.
 */
#include "output/area_import.h"

#include "editor/record_separator.h"
#include "editor/shape_kinds.h"
#include "toolkit/text_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace {

using Kind = ShapeKindNames;

// Null for the default area, which covers what the others leave and has no shape to draw. A
// shape a browser does not know is taken as a browser takes it: a rectangle.
const Kind* kindOf(const PageElement& area)
{
    const PageAttribute* shape = area.attribute("shape");
    const std::string word = shape ? upperCaseAscii(shape->value) : std::string();
    if (word == "DEFAULT")
        return nullptr;
    const Kind* kind = kindOfShapeValue(word, LetterCase::Ignored);
    return kind ? kind : &namesOf(ShapeKind::Rect);
}

// Reads one number and rounds halves away from zero: "10.5" gives 11, "-10.5" gives -11. The whole
// item must be a number, so "12px" is refused.
std::optional<std::int32_t> coordinateOf(std::string_view item)
{
    // from_chars takes no plus sign, so it is removed first; "+-5" is refused here, or it would
    // pass as -5.
    if (!item.empty() && item.front() == '+') {
        item.remove_prefix(1);
        if (!item.empty() && item.front() == '-')
            return std::nullopt;
    }
    double value = 0;
    const char* end = item.data() + item.size();
    // The fixed format knows no exponent: "1e3" stops at the "e" and is refused. Words such as
    // "inf" and "nan" are still read, hence the finite check.
    const auto [stop, failure] = std::from_chars(item.data(), end, value, std::chars_format::fixed);
    if (failure != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    const double rounded = std::round(value);
    // Checked before the cast, which is undefined for a value out of range.
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

std::variant<std::vector<std::int32_t>, AreaSkip> coordinatesOf(std::string_view text)
{
    constexpr std::string_view separators = " \t\n\r\f,";
    std::vector<std::int32_t> values;
    // Remembered instead of returned at once, because a percentage later in the list takes
    // precedence: "x,10%" is a Percentage, not Unreadable.
    bool unreadable = false;
    // A run of separators counts as one, so "10, ,20" gives two items and no item is empty, which
    // back() below needs.
    for (std::size_t start = text.find_first_not_of(separators); start != std::string_view::npos;) {
        const std::size_t stop = std::min(text.find_first_of(separators, start), text.size());
        const std::string_view item = text.substr(start, stop - start);
        if (item.back() == '%')
            return AreaSkip::Percentage;
        if (const std::optional<std::int32_t> value = coordinateOf(item))
            values.push_back(*value);
        else
            unreadable = true;
        start = text.find_first_not_of(separators, stop);
    }
    if (unreadable)
        return AreaSkip::Unreadable;
    // Empty text ends here with no values, which no kind accepts.
    return values;
}

bool countFits(const Kind& kind, std::size_t count)
{
    if (kind.kind == ShapeKind::Rect)
        return count == 4;
    if (kind.kind == ShapeKind::Circ)
        return count == 3;
    // A single point is enough for a polygon; only an odd number or none is refused.
    return count >= 2 && count % 2 == 0;
}

// A line break or a tab would split the shape over two lines of the list and the map file.
std::string onOneLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The "\r" of a pair is dropped and its "\n" becomes the blank, so one line break gives
        // one blank.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        line.push_back(c == '\r' || c == '\n' || c == '\t' ? ' ' : c);
    }
    return line;
}

std::string sourceOf(const PageElement& area, std::string_view name)
{
    const PageAttribute* attribute = area.attribute(name);
    return attribute ? onOneLine(attribute->source) : std::string();
}

// A name is read as the page's visitors read it, with its character references decoded; one
// without any keeps its bytes, whatever their encoding.
std::string readableText(const PageAttribute& attribute)
{
    return onOneLine(attribute.source.find('&') == std::string::npos ? attribute.source : attribute.value);
}

std::string nameOf(const PageElement& area, const Kind& kind, int number)
{
    // The first attribute with a value wins; an empty alt is passed over like a missing one.
    for (const char* source : {"alt", "title", "id"})
        if (const PageAttribute* attribute = area.attribute(source); attribute && !attribute->value.empty())
            return withoutRecordSeparator(readableText(*attribute));
    return std::string(kind.caption) + " " + intToStr(number);
}

} // namespace

std::variant<ImportedArea, AreaSkip> importArea(const PageElement& area, int number)
{
    const Kind* kind = kindOf(area);
    if (!kind)
        return AreaSkip::Default;
    const PageAttribute* coords = area.attribute("coords");
    // An area without coords is read as having empty ones and ends as WrongCount.
    auto coordinates = coordinatesOf(coords ? std::string_view(coords->value) : std::string_view());
    if (const AreaSkip* skip = std::get_if<AreaSkip>(&coordinates))
        return *skip;
    const auto& values = std::get<std::vector<std::int32_t>>(coordinates);
    if (!countFits(*kind, values.size()))
        return AreaSkip::WrongCount;

    ImportedArea imported{std::string(kind->kindWord), nameOf(area, *kind, number), std::string(kind->shapeWord), {}, {}, {}, {}};
    for (std::size_t i = 0; i < values.size(); ++i)
        imported.coords.append(i == 0 ? "" : ",").append(intToStr(values[i]));
    imported.href = sourceOf(area, "href");
    imported.target = sourceOf(area, "target");
    // The attribute that gave the name is not left out here, so an alt is both the name and part
    // of the kept text.
    for (const PageAttribute& attribute : area.attributes)
        if (attribute.name != "shape" && attribute.name != "coords" && attribute.name != "href" && attribute.name != "target")
            imported.otherAttributes.append(" ").append(onOneLine(attribute.written));
    return imported;
}
