#include "editor/area_values.h"

#include "toolkit/text_rules.h"

namespace {

// Reads the value after the marker up to the next quote, and leaves in rest what follows
// that quote (all of the text after the marker when no quote follows). closed tells whether
// the marker and a closing quote were found.
std::string readValue(std::string_view marker, std::string_view& rest, bool* closed = nullptr)
{
    const std::size_t p = pos(marker, rest);
    const std::string_view afterMarker = copyFrom(rest, p + marker.size());
    const std::size_t q = pos("\"", afterMarker);
    if (closed)
        *closed = p != 0 && q != 0;
    rest = q == 0 ? afterMarker : copyFrom(afterMarker, q + 1);
    return std::string(q <= 1 ? std::string_view{} : afterMarker.substr(0, q - 1));
}

} // namespace

namespace {

// The four values, and in after what follows the target's closing quote.
AreaLineValues scan(std::string_view areaLine, std::string_view& after)
{
    std::string_view rest = areaLine;
    AreaLineValues values;
    values.shape = readValue("<area shape=\"", rest);
    values.coords = readValue("coords=\"", rest);
    values.url = readValue("href=\"", rest);
    bool targetClosed = false;
    values.target = readValue("target=\"", rest, &targetClosed);
    after = targetClosed ? rest : std::string_view();
    return values;
}

} // namespace

AreaLineValues scanAreaLine(std::string_view areaLine)
{
    std::string_view after;
    return scan(areaLine, after);
}

std::string_view afterTargetOf(std::string_view areaLine)
{
    std::string_view after;
    scan(areaLine, after);
    return after;
}
