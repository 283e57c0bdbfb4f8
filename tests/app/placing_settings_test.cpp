/*
 * Sends placing settings through name and text pairs and back, and feeds in texts that cannot be
 * used. Each setting is judged alone, so a bad text costs only its own value.
 */
#include "app/placing_settings.h"

#include <gtest/gtest.h>

#include <map>

namespace {

PlacingSettings readFrom(const std::map<std::string, std::string>& stored)
{
    // A name that is not stored reads as an empty text, as from the real store.
    return readPlacingSettings([&](std::string_view name) {
        const auto found = stored.find(std::string(name));
        return found == stored.end() ? std::string() : found->second;
    });
}

TEST(PlacingSettingsTest, WhatIsStoredComesBackAsItWas)
{
    PlacingSettings settings;
    settings.showGrid = true;
    settings.rules.toAreas = true;
    settings.rules.grid = {25, {-3, 7}, true};
    std::map<std::string, std::string> stored;
    for (const auto& [name, text] : placingSettingTexts(settings))
        stored[name] = text;
    EXPECT_EQ(readFrom(stored), settings);
    EXPECT_EQ(stored.at("GridOrigin"), "-3,7");
    EXPECT_EQ(stored.at("GridStyle"), "dots");
}

// A value edited by hand into nonsense keeps its default, and the others are still read.
TEST(PlacingSettingsTest, AValueNotUnderstoodKeepsItsDefault)
{
    // Only "1" is usable here: "yes" is no flag, 0 is below the spacing range, "4,x" is half a
    // point, and "Dots" has the wrong case.
    const PlacingSettings read = readFrom({{"ShowGrid", "yes"}, {"SnapToGrid", "1"}, {"GridSpacing", "0"},
                                           {"GridOrigin", "4,x"}, {"GridStyle", "Dots"}});
    EXPECT_FALSE(read.showGrid);
    EXPECT_TRUE(read.rules.toGrid);
    EXPECT_EQ(read.rules.grid, GridSettings{});
    // 10 is the default spacing, and 10000 is the largest accepted.
    for (const char* spacing : {"10001", "-5", "99999999999", "12 ", ""})
        EXPECT_EQ(readFrom({{"GridSpacing", spacing}}).rules.grid.spacing, 10) << spacing;
    EXPECT_EQ(readFrom({{"GridSpacing", "10000"}}).rules.grid.spacing, 10000);
}

} // namespace
