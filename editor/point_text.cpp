/*
 * Converts points to and from their text form and joins such texts with commas.
 */
#include "editor/point_text.h"

#include "toolkit/text_rules.h"

std::string pointText(std::int32_t x, std::int32_t y)
{
    return intToStr(x) + "," + intToStr(y);
}

OutlinePoint pointFromText(std::string_view text)
{
    // pos counts from 1, with 0 for no comma: "12,7" gives 3, so x takes the first two characters.
    const std::size_t comma = pos(",", text);
    return {strToInt(text.substr(0, comma == 0 ? text.size() : comma - 1)), strToInt(copyFrom(text, comma + 1))};
}

std::string joinPoints(const std::vector<std::string>& points)
{
    std::string joined;
    for (const std::string& point : points) {
        if (!joined.empty())
            joined += ',';
        joined += point;
    }
    return joined;
}
