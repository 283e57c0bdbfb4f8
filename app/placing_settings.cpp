/*
 * Turns the grid and snapping settings into named texts and back. Reading begins with a default
 * PlacingSettings and replaces a value when its text passes the checks, so one damaged text does
 * not disturb the other settings. Both directions share the name constants and the text forms, so
 * a form changed in placingSettingTexts() must also be changed in readPlacingSettings().
 */
#include "app/placing_settings.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace {

constexpr std::string_view showGridName = "ShowGrid";
constexpr std::string_view snapToGridName = "SnapToGrid";
constexpr std::string_view snapToAreasName = "SnapToAreas";
constexpr std::string_view spacingName = "GridSpacing";
constexpr std::string_view originName = "GridOrigin";
constexpr std::string_view styleName = "GridStyle";

// The whole text must be one number. from_chars stops at the first character that does not fit, so
// "12px" gives 12 with the end at "p" and is refused; empty text, a leading space or plus sign and
// a value beyond 32 bits are refused too. "-5" is accepted.
std::optional<std::int32_t> numberIn(std::string_view text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

bool flagIn(std::string_view text, bool otherwise)
{
    if (text == "1")
        return true;
    if (text == "0")
        return false;
    return otherwise;
}

} // namespace

PlacingSettings readPlacingSettings(const std::function<std::string(std::string_view)>& read)
{
    PlacingSettings settings;
    settings.showGrid = flagIn(read(showGridName), settings.showGrid);
    settings.rules.toGrid = flagIn(read(snapToGridName), settings.rules.toGrid);
    settings.rules.toAreas = flagIn(read(snapToAreasName), settings.rules.toAreas);
    GridSettings& grid = settings.rules.grid;
    // Texts such as "0" or "10001" are numbers but lie outside 1 to largestGridSpacing, so the
    // default spacing stays.
    if (const std::optional<std::int32_t> spacing = numberIn(read(spacingName));
        spacing && *spacing >= 1 && *spacing <= largestGridSpacing)
        grid.spacing = *spacing;
    // The text needs a variable of its own, because the halves taken below are views into it.
    const std::string origin = read(originName);
    // The split is at the first comma: "16,-8" gives x 16 and y -8, while "1,2,3" leaves "2,3" for
    // y and is refused. The origin changes as a pair or not at all.
    if (const std::size_t comma = origin.find(','); comma != std::string::npos) {
        const std::optional<std::int32_t> x = numberIn(std::string_view(origin).substr(0, comma));
        const std::optional<std::int32_t> y = numberIn(std::string_view(origin).substr(comma + 1));
        if (x && y)
            grid.origin = {*x, *y};
    }
    const std::string style = read(styleName);
    if (style == "dots" || style == "lines")
        grid.dots = style == "dots";
    return settings;
}

std::vector<std::pair<std::string, std::string>> placingSettingTexts(const PlacingSettings& settings)
{
    const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    const GridSettings& grid = settings.rules.grid;
    return {{std::string(showGridName), flag(settings.showGrid)},
            {std::string(snapToGridName), flag(settings.rules.toGrid)},
            {std::string(snapToAreasName), flag(settings.rules.toAreas)},
            {std::string(spacingName), std::to_string(grid.spacing)},
            {std::string(originName), std::to_string(grid.origin.x) + "," + std::to_string(grid.origin.y)},
            {std::string(styleName), grid.dots ? "dots" : "lines"}};
}
