#pragma once

#include "editor/tools/pointer_placing.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What the View menu's grid and snapping are set to, as the settings store keeps it.
struct PlacingSettings {
    bool showGrid = false;
    PointerPlacing::Rules rules;

    bool operator==(const PlacingSettings& other) const
    {
        return showGrid == other.showGrid && rules.toGrid == other.rules.toGrid
            && rules.toAreas == other.rules.toAreas && rules.grid == other.rules.grid;
    }
};

// Grid spacing the Grid Settings dialog and a stored value may give.
inline constexpr int largestGridSpacing = 10000;

// Read through the settings' names; a value missing or not understood keeps its default.
PlacingSettings readPlacingSettings(const std::function<std::string(std::string_view name)>& read);
// The names and texts to store.
std::vector<std::pair<std::string, std::string>> placingSettingTexts(const PlacingSettings& settings);
