/*
 * Splits an area line around its coordinate text, and puts a line together from its parts. Text is
 * cut by 1-based positions in which 0 means not found.
 */
#include "editor/area_line.h"

#include "editor/shape_kinds.h"
#include "toolkit/text_rules.h"

ShapeKind kindOf(std::string_view shapeEntry)
{
    // An entry shorter than four characters, even an empty one, is looked up as it is; a word that
    // is not listed gives Other.
    const ShapeKindNames* names = kindOfWord(shapeEntry.substr(0, 4));
    return names ? names->kind : ShapeKind::Other;
}

CoordinateReading readCoordinates(std::string_view areaLine)
{
    constexpr std::string_view marker = "coords=\"";
    CoordinateReading reading;
    const std::size_t p = pos(marker, areaLine);
    // The marker has 8 characters, so p + 7 of them end with its quote: in <area coords="5,6"> p
    // is 7 and the prefix is 14 long.
    reading.prefix = areaLine.substr(0, p + 7);
    const std::string_view afterQuote = copyFrom(areaLine, p + 8);
    const std::size_t q = pos("\"", afterQuote);
    reading.rest = copyFrom(afterQuote, q);
    const std::string_view coordinateText = q == 0 ? std::string_view{} : afterQuote.substr(0, q - 1);

    if (coordinateText.find(',') == std::string_view::npos)
        return reading;
    std::vector<std::string_view> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = coordinateText.find(',', start);
        if (comma == std::string_view::npos) {
            items.push_back(coordinateText.substr(start));
            break;
        }
        items.push_back(coordinateText.substr(start, comma - start));
        start = comma + 1;
    }
    reading.xs.reserve(items.size() / 2);
    reading.ys.reserve(items.size() / 2 + 1);
    // The last item is left out here and added to ys below: "10,20,5" gives xs 10 and ys 20 and 5.
    for (std::size_t k = 0; k + 1 < items.size(); ++k)
        (k % 2 == 0 ? reading.xs : reading.ys).push_back(items[k]);
    reading.ys.push_back(items.back());
    return reading;
}

std::string buildAreaLine(std::string_view shape, std::string_view coords, std::string_view url,
                          std::string_view target, std::string_view afterTarget)
{
    std::string line;
    // The fixed text takes 42 characters, so 50 leaves room for the whole line in one allocation.
    line.reserve(50 + shape.size() + coords.size() + url.size() + target.size() + afterTarget.size());
    line.append("<area shape=\"").append(shape);
    line.append("\" coords=\"").append(coords);
    line.append("\" href=\"").append(url);
    line.append("\" target=\"").append(target);
    line.append("\"").append(afterTarget);
    return line;
}
