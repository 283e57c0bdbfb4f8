#include "output/area_attributes.h"

namespace {

constexpr std::string_view opening = "<area shape=\"";
constexpr std::string_view closing = "\">";
constexpr std::string_view coordsMarker = "\" coords=\"";
constexpr std::string_view hrefMarker = "\" href=\"";
constexpr std::string_view targetMarker = "\" target=\"";

} // namespace

AreaLineValues readWrittenValues(std::string_view areaLine)
{
    if (!areaLine.starts_with(opening) || !areaLine.ends_with(closing)
        || areaLine.size() < opening.size() + closing.size())
        return scanAreaLine(areaLine);
    const std::string_view inner = areaLine.substr(opening.size(), areaLine.size() - opening.size() - closing.size());
    // Shape and coordinates are never typed with quotes; the URL may hold anything, so it ends
    // at the last target marker.
    const std::size_t coords = inner.find(coordsMarker);
    const std::size_t href = coords == inner.npos ? inner.npos : inner.find(hrefMarker, coords + coordsMarker.size());
    const std::size_t targetAt = inner.rfind(targetMarker);
    if (href == inner.npos || targetAt == inner.npos || targetAt < href + hrefMarker.size())
        return scanAreaLine(areaLine);
    const auto between = [&](std::size_t from, std::size_t to) { return std::string(inner.substr(from, to - from)); };
    // The target ends at its first quote, as the Edit command reads it: what follows may be
    // attributes of a line written elsewhere.
    const std::string_view target = inner.substr(targetAt + targetMarker.size());
    return {between(0, coords), between(coords + coordsMarker.size(), href), between(href + hrefMarker.size(), targetAt),
            std::string(target.substr(0, target.find('"')))};
}
