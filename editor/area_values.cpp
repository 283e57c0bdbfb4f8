#include "editor/area_values.h"

#include "toolkit/text_rules.h"

namespace {

// Reads the value after the marker up to the next quote, and leaves in rest what follows
// that quote (all of the text after the marker when no quote follows).
std::string readValue(std::string_view marker, std::string_view& rest)
{
    const std::size_t p = pos(marker, rest);
    const std::string_view afterMarker = copyFrom(rest, p + marker.size());
    const std::size_t q = pos("\"", afterMarker);
    rest = q == 0 ? afterMarker : copyFrom(afterMarker, q + 1);
    return std::string(q <= 1 ? std::string_view{} : afterMarker.substr(0, q - 1));
}

} // namespace

AreaLineValues scanAreaLine(std::string_view areaLine)
{
    std::string_view rest = areaLine;
    AreaLineValues values;
    values.shape = readValue("<area shape=\"", rest);
    values.coords = readValue("coords=\"", rest);
    values.url = readValue("href=\"", rest);
    values.target = readValue("target=\"", rest);
    return values;
}
