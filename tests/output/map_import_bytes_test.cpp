/*
 * Turns an import into bytes and back and expects the same import and summary, while no import
 * stays none. Bytes that end too early or run on past the import must throw, so that damaged data
 * is not taken for an import.
 */
#include "output/map_import_bytes.h"
#include "tests/support/error_of.h"

#include <gtest/gtest.h>

namespace {

TEST(MapImportBytesTest, AnImportComesBackWhole)
{
    MapImport imported;
    // The explicit length 5 keeps the NUL and the 0xE9 behind it; built from the literal alone,
    // the name would end after n:1.
    imported.mapName = std::string("n:1\0\xE9", 5);
    imported.mapCount = 3;
    imported.namedByImage = true;
    imported.pictureSource = "a b.gif";
    imported.areas = {{"RECT", "12:x", "rect", "1,2,3,4", "", "_top", " alt='x:1' data-\xE9"},
                      {"POLY", "", "poly", "1,2,3,4,5,6", "h\"t", "", ""}};
    imported.defaultAreas = 1;
    imported.percentageAreas = 2;
    imported.wrongCountAreas = 4;
    imported.unreadableAreas = 5;
    const std::optional<MapImport> back = mapImportFromBytes(mapImportBytes(imported));
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == imported);
    EXPECT_EQ(importSummary(*back), importSummary(imported));

    EXPECT_FALSE(mapImportFromBytes(mapImportBytes(std::nullopt)));
}

TEST(MapImportBytesTest, BytesCutShortOrWithMoreAreRefused)
{
    MapImport imported;
    imported.areas = {{"RECT", "a", "rect", "1,2,3,4", "", "", ""}};
    const std::string bytes = mapImportBytes(imported);
    for (const std::string& wrong : {bytes.substr(0, bytes.size() - 1), bytes + "0:", std::string("1:9999:x"), std::string("")})
        EXPECT_EQ(errorOf([&] { mapImportFromBytes(wrong); }), "Stream read error") << wrong;
}

} // namespace
