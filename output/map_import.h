#pragma once

#include "output/area_import.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The map a page's areas are imported from, and what became of each of its areas.
struct MapImport {
    std::string mapName;      // the map's name, else its id
    int mapCount = 0;         // maps in the page
    bool namedByImage = false; // taken for an image's usemap, not as the first map with areas
    std::string pictureSource; // the src of the image that names the map, as the page spells it
    std::vector<ImportedArea> areas;
    int defaultAreas = 0;
    int percentageAreas = 0;
    int wrongCountAreas = 0;
    int unreadableAreas = 0;

    bool operator==(const MapImport&) const = default;
};

// The map named by the usemap of the first image that has one and whose map exists, else the
// first map with areas; none when the page has neither.
std::optional<MapImport> importPageMap(std::string_view page);

// "12 areas imported from map "nav"; 2 skipped: 1 default area, 1 with percentage
// coordinates", and which map was taken when the page holds several.
std::string importSummary(const MapImport& imported);
