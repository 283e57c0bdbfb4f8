/*
 * Picks one image map out of a parsed page, imports its areas and words the result as a message.
 * importPageMap follows the usemap of the images first and falls back to the first map that has
 * areas. Each area of the chosen map then ends either in the area list or in one of four skip
 * counters. importSummary needs nothing but the resulting struct.
 */
#include "output/map_import.h"

#include "output/html_page.h"
#include "toolkit/text_rules.h"

#include <utility>

namespace {

std::string valueOf(const PageElement& element, std::string_view name)
{
    const PageAttribute* attribute = element.attribute(name);
    return attribute ? attribute->value : std::string();
}

// As browsers resolve it: the text after the first "#" names a map by its name or its id.
const PageMap* mapNamedBy(const PageElement& image, const PageMaps& page)
{
    const PageAttribute* usemap = image.attribute("usemap");
    // A missing usemap and one without "#" both end as npos, so the one test below covers the two.
    const std::size_t hash = usemap ? usemap->value.find('#') : std::string::npos;
    if (hash == std::string::npos)
        return nullptr;
    const std::string wanted = usemap->value.substr(hash + 1);
    for (const PageMap& map : page.maps) {
        const PageAttribute* name = map.map.attribute("name");
        const PageAttribute* id = map.map.attribute("id");
        if ((name && name->value == wanted) || (id && id->value == wanted))
            return &map;
    }
    return nullptr;
}

std::string pictureSourceOf(const PageElement& image)
{
    const PageAttribute* src = image.attribute("src");
    if (!src)
        return {};
    // Text without "&" holds no character reference, so its source spelling can stand; otherwise
    // the parsed value is taken.
    return src->source.find('&') == std::string::npos ? src->source : src->value;
}

std::string counted(int count, const char* one, const char* many)
{
    return intToStr(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::optional<MapImport> importPageMap(std::string_view bytes)
{
    const PageMaps page = readPageMaps(bytes);
    MapImport imported;
    imported.mapCount = static_cast<int>(page.maps.size());
    const PageMap* chosen = nullptr;
    for (const PageElement& image : page.images) {
        // An image whose usemap names no map in the page is passed over and the next one is tried.
        // A map found here is taken even if it has no areas.
        if ((chosen = mapNamedBy(image, page))) {
            imported.namedByImage = true;
            imported.pictureSource = pictureSourceOf(image);
            break;
        }
    }
    for (const PageMap& map : page.maps) {
        if (chosen)
            break;
        if (!map.areas.empty())
            chosen = &map;
    }
    if (!chosen)
        return std::nullopt;

    // An empty name counts like a missing one, and the id takes its place.
    imported.mapName = valueOf(chosen->map, "name");
    if (imported.mapName.empty())
        imported.mapName = valueOf(chosen->map, "id");
    int number = 0;
    for (const PageElement& area : chosen->areas) {
        // The number goes up for skipped areas too: if the second of three is skipped, the third
        // is still read as number 3.
        auto result = importArea(area, ++number);
        if (auto* read = std::get_if<ImportedArea>(&result)) {
            imported.areas.push_back(std::move(*read));
            continue;
        }
        switch (std::get<AreaSkip>(result)) {
        case AreaSkip::Default: ++imported.defaultAreas; break;
        case AreaSkip::Percentage: ++imported.percentageAreas; break;
        case AreaSkip::WrongCount: ++imported.wrongCountAreas; break;
        case AreaSkip::Unreadable: ++imported.unreadableAreas; break;
        }
    }
    return imported;
}

std::string importSummary(const MapImport& imported)
{
    std::string summary = counted(static_cast<int>(imported.areas.size()), "area", "areas") + " imported from map \""
                          + imported.mapName + "\"";
    const int skipped =
        imported.defaultAreas + imported.percentageAreas + imported.wrongCountAreas + imported.unreadableAreas;
    if (skipped > 0) {
        std::string reasons;
        // Reasons with a count of 0 are left out, and the comma goes before every reason but the
        // first: "1 default area, 2 with percentage coordinates".
        const auto add = [&reasons](int count, std::string reason) {
            if (count > 0)
                reasons.append(reasons.empty() ? "" : ", ").append(intToStr(count) + " " + reason);
        };
        add(imported.defaultAreas, imported.defaultAreas == 1 ? "default area" : "default areas");
        add(imported.percentageAreas, "with percentage coordinates");
        add(imported.wrongCountAreas, "with a wrong number of coordinates");
        add(imported.unreadableAreas, "with coordinates that are not numbers");
        summary += "; " + intToStr(skipped) + " skipped: " + reasons;
    }
    if (imported.mapCount > 1)
        summary += "\nThe page holds " + intToStr(imported.mapCount) + " maps; this one is "
                   + (imported.namedByImage ? "named by the usemap of its image." : "the first with areas.");
    return summary;
}
