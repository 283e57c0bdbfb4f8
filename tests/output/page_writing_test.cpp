/*
 * Checks two ways of editing a page's text: writeMapAreas rewrites the areas of one map, and
 * insertMapAfterImage gives an image a new map. Both take the page with the layout read from that
 * same page and return the new text. A list of AreaToWrite says what the map shall hold: areas
 * kept or replaced by their index in the layout, or added; an area not listed is removed. Bytes
 * outside the edits must stay as they are, and some tests read the result again to see that a
 * parser finds the new areas and maps.
 */
#include "output/page_writing.h"
#include "tests/support/error_of.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct NamedPage {
    const char* name;
    std::string page;
    friend void PrintTo(const NamedPage& c, std::ostream* out) { *out << c.name; }
};

// Every map of these pages is rewritten in each test.
class EachMapOfAPage : public testing::TestWithParam<NamedPage> {};

// Lists each area of the map at its own index, which asks for no change; the tests start from this
// list and alter or add one entry.
std::vector<AreaToWrite> allKept(const MapLayout& map)
{
    std::vector<AreaToWrite> areas;
    for (std::size_t k = 0; k < map.areas.size(); ++k)
        areas.push_back(AreaToWrite::kept(k));
    return areas;
}

TEST_P(EachMapOfAPage, ComesBackByteForByteWhenNoAreaChanges)
{
    const std::string& page = GetParam().page;
    const PageLayout layout = readPageLayout(page);
    // Without a map the loop below would run zero times and the test would pass having checked
    // nothing.
    ASSERT_FALSE(layout.maps.empty());
    for (std::size_t m = 0; m < layout.maps.size(); ++m)
        EXPECT_EQ(writeMapAreas(page, layout, m, allKept(layout.maps[m])), page) << layout.maps[m].name;
}

TEST_P(EachMapOfAPage, ChangesExactlyTheBytesOfAReplacedArea)
{
    const std::string& page = GetParam().page;
    const PageLayout layout = readPageLayout(page);
    for (std::size_t m = 0; m < layout.maps.size(); ++m) {
        const MapLayout& map = layout.maps[m];
        for (std::size_t k = 0; k < map.areas.size(); ++k) {
            std::vector<AreaToWrite> areas = allKept(map);
            areas[k] = AreaToWrite::replaced(k, "<area href=\"new\">");
            const ByteSpan span = map.areas[k].span;
            // The expected page is the bytes up to the area, the new tag and the bytes from the
            // area's end on, so even the white space around the area must stay.
            EXPECT_EQ(writeMapAreas(page, layout, m, areas),
                      page.substr(0, span.begin) + "<area href=\"new\">" + page.substr(span.end))
                << map.name << " " << k;
        }
    }
}

TEST_P(EachMapOfAPage, AddsOneLineInsideTheMapForANewArea)
{
    const std::string& page = GetParam().page;
    const PageLayout layout = readPageLayout(page);
    for (std::size_t m = 0; m < layout.maps.size(); ++m) {
        const MapLayout& map = layout.maps[m];
        std::vector<AreaToWrite> areas = allKept(map);
        areas.push_back(AreaToWrite::added("<area href=\"new\">"));
        const std::string written = writeMapAreas(page, layout, m, areas);

        // A new last area goes right behind the last existing one, or behind the start tag in a
        // map without areas.
        const std::size_t at = map.areas.empty() ? map.content.begin : map.areas.back().span.end;
        // Guards the subtraction below, which is unsigned and would wrap if the page had become
        // shorter.
        ASSERT_GT(written.size(), page.size());
        // The added text is as long as the page's growth. Putting it into the old page at this
        // place must give the written one, which shows that no other byte changed.
        const std::string inserted = written.substr(at, written.size() - page.size());
        EXPECT_EQ(written, page.substr(0, at) + inserted + page.substr(at)) << map.name;
        ASSERT_TRUE(inserted.starts_with(layout.lineEnd)) << map.name;
        ASSERT_TRUE(inserted.ends_with("<area href=\"new\">")) << map.name;
        // What remains between the line end and the tag is the indentation; 17 is the length of
        // the new area tag. The two asserts above keep the subtraction from going below zero.
        const std::string indentation =
            inserted.substr(layout.lineEnd.size(), inserted.size() - layout.lineEnd.size() - 17);
        EXPECT_TRUE(std::ranges::all_of(indentation, [](char c) { return c == ' ' || c == '\t'; })) << map.name;

        // Read again, since the old offsets no longer fit the written page. The map must have one
        // area more, with the new one last, so the tag has not landed outside the map or in a
        // comment.
        const PageLayout again = readPageLayout(written);
        ASSERT_EQ(again.maps.size(), layout.maps.size());
        ASSERT_EQ(again.maps[m].areas.size(), map.areas.size() + 1) << map.name;
        EXPECT_EQ(again.maps[m].areas.back().valueOf("href"), "new") << map.name;
    }
}

// Each page runs through the three tests above, map by map. The pages bring what could shift an
// offset or mislead a plain text search: CR LF, a byte order mark, windows-1252 bytes, maps in
// comments, scripts and templates, areas the parser moves, nested maps and missing end tags.
INSTANTIATE_TEST_SUITE_P(
    Pages, EachMapOfAPage,
    testing::Values(
        NamedPage{"SeveralMapsWithCommentsAndText",
                  "<html>\n<body>\n  <img src=\"a.gif\" usemap=\"#nav\">\n  <map name=\"nav\">\n"
                  "    <!-- top row -->\n    <area shape=\"rect\" coords=\"0,0,10,10\" href=\"a.html\">\n"
                  "    <area shape=\"circle\" coords=\"5,5,5\" href=\"b.html\"> <!-- round -->\n"
                  "    Text, <a href=\"c.html\">a link</a>\n    <area href=\"d.html\">\n  </map>\n"
                  "  <map name=\"other\"><area href=\"e.html\"><area href=\"f.html\"></map>\n</body>\n</html>\n"},
        NamedPage{"CrLfAndTabs",
                  "<body>\r\n\t<map name=nav>\r\n\t\t<area href=a>\r\n\t\t<area href=b>\r\n\t</map>\r\n"
                  "\t<map name=empty>\r\n\t</map>\r\n</body>\r\n"},
        NamedPage{"InTablesAndLists",
                  "<table>\n  <tr><td>\n    <map name=cell>\n      <area href=a>\n    </map>\n  </td></tr>\n"
                  "  <map name=foster><area href=f></map>\n</table>\n<ul>\n  <li><map name=item><area href=i></map></li>\n"
                  "</ul>\n"},
        NamedPage{"UpperCaseUnquotedAndSingleQuoted",
                  "<MAP NAME=Nav>\n<AREA SHAPE=RECT COORDS='1,2,3,4' HREF=a.html>\n<AREA NOHREF ALT=''>\n</MAP>\n"},
        NamedPage{"BehindMapsThatAreNot",
                  "<!-- <map name=c><area href=c></map> -->\n<script>s = '<map name=s></map>';</script>\n"
                  "<template><map name=t><area href=t></map></template>\n<map name=real>\n  <area href=r>\n</map>\n"},
        NamedPage{"Utf8WithByteOrderMark",
                  "\xEF\xBB\xBF<p>caf\xC3\xA9</p>\n<map name=\"caf\xC3\xA9\">\n  <area alt=\"\xE2\x82\xAC\">\n</map>\n"},
        NamedPage{"Windows1252",
                  "<meta charset=\"windows-1252\">\n<p>caf\xE9 \x80</p>\n<map name=\"caf\xE9\">\n  <area alt=\"\xE9\xFF\">\n"
                  "  <area alt='\x80'>\n</map>\n"},
        NamedPage{"WithoutEndTags",
                  "<p><map name=p>\n  <area href=1>\n</p>\n<area href=outside>\n<map name=last>\n  <area href=2>\n"},
        NamedPage{"AnAreaTheParserMovesBeforeItsTable",
                  "<map name=m>\n<table><tr><td><area href=1></td>\n<area href=2></tr></table>\n</map>\n"},
        NamedPage{"NestedMapsOnOneLine",
                  "<div><map name=outer><area href=1><map name=inner><area href=2></map><area href=3></map></div>"},
        NamedPage{"AMapWithoutAreas", "<div><map name=\"none\"></map></div>"}));

// The field map is an index into the layout's maps; areas is the whole new list for that map, so
// what it leaves out is removed.
struct WriteCase {
    const char* name;
    std::string page;
    std::size_t map;
    std::vector<AreaToWrite> areas;
    std::string written;
    friend void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }
};

class MapWrites : public testing::TestWithParam<WriteCase> {};

TEST_P(MapWrites, KeepWhatIsNotAnAreaAndPutNewAreasOnLinesOfTheirOwn)
{
    const WriteCase& c = GetParam();
    EXPECT_EQ(writeMapAreas(c.page, readPageLayout(c.page), c.map, c.areas), c.written);
}

// Shared by several cases. Objects like this are initialised from top to bottom within a source
// file, so it must stay above the cases that use it.
const std::string threeAreas = "<map name=m>\n  <area href=1>\n  <area href=2>\n  <area href=3>\n</map>\n";

// A removed area takes its line with it. A new area goes on its own line behind the one listed
// before it, indented like the first area that begins a line, else two blanks or a tab past the
// map: a map indented by 4 gives 6. Kept areas stay in place while they follow page order; for the
// list 2, 0, 1 area 2 stays, and the other two are cut out and written behind it. Indexes count
// the map's own areas, so in the nested case 1 is href=2, not the inner x.
INSTANTIATE_TEST_SUITE_P(
    Edits, MapWrites,
    testing::Values(
        WriteCase{"ARemovedAreaTakesItsLine", threeAreas, 0,
                  {AreaToWrite::kept(0), AreaToWrite::kept(2)},
                  "<map name=m>\n  <area href=1>\n  <area href=3>\n</map>\n"},
        WriteCase{"RemovingEveryAreaLeavesTheTags", threeAreas, 0, {}, "<map name=m>\n</map>\n"},
        WriteCase{"ARemovedAreaLeavesTheCommentBeforeIt",
                  "<map name=m>\n  <!-- two -->\n  <area href=2>\n  <area href=3>\n</map>", 0,
                  {AreaToWrite::kept(1)},
                  "<map name=m>\n  <!-- two -->\n  <area href=3>\n</map>"},
        WriteCase{"ANewFirstAreaFollowsTheStartTag", "<map name=m>\n  <!-- all -->\n  <area href=1>\n</map>", 0,
                  {AreaToWrite::added("<area href=0>"), AreaToWrite::kept(0)},
                  "<map name=m>\n  <area href=0>\n  <!-- all -->\n  <area href=1>\n</map>"},
        WriteCase{"ANewAreaFollowsTheAreaListedBeforeIt",
                  "<map name=m>\n  <area href=1>\n  <!-- next -->\n  <area href=2>\n</map>", 0,
                  {AreaToWrite::kept(0), AreaToWrite::added("<area href=new>"), AreaToWrite::kept(1)},
                  "<map name=m>\n  <area href=1>\n  <area href=new>\n  <!-- next -->\n  <area href=2>\n</map>"},
        WriteCase{"AnAreaMovedOutOfOrderGoesOnANewLine", threeAreas, 0,
                  {AreaToWrite::kept(2), AreaToWrite::kept(0), AreaToWrite::replaced(1, "<area href=two>")},
                  "<map name=m>\n  <area href=3>\n  <area href=1>\n  <area href=two>\n</map>\n"},
        WriteCase{"AnAreaListedTwiceIsWrittenTwice", "<map name=m><area href=1></map>", 0,
                  {AreaToWrite::kept(0), AreaToWrite::kept(0)},
                  "<map name=m><area href=1>\n  <area href=1></map>"},
        WriteCase{"AreasOfAMapWithoutAreasAreIndentedPastTheMap", "<div>\n    <map name=m></map>\n</div>", 0,
                  {AreaToWrite::added("<area href=a>"), AreaToWrite::added("<area href=b>")},
                  "<div>\n    <map name=m>\n      <area href=a>\n      <area href=b></map>\n</div>"},
        WriteCase{"AMapIndentedWithTabsIndentsWithATab", "\t<map name=m>\n\t</map>", 0,
                  {AreaToWrite::added("<area href=a>")},
                  "\t<map name=m>\n\t\t<area href=a>\n\t</map>"},
        WriteCase{"TheFirstAreaBeginningALineGivesTheIndentation",
                  "  <map name=m><area href=1>\n     <area href=2>\n  </map>", 0,
                  {AreaToWrite::kept(0), AreaToWrite::kept(1), AreaToWrite::added("<area href=3>")},
                  "  <map name=m><area href=1>\n     <area href=2>\n     <area href=3>\n  </map>"},
        WriteCase{"APageWithCrLfGetsCrLf", "<map name=m>\r\n    <area href=1>\r\n</map>\r\n", 0,
                  {AreaToWrite::kept(0), AreaToWrite::added("<area href=2>")},
                  "<map name=m>\r\n    <area href=1>\r\n    <area href=2>\r\n</map>\r\n"},
        WriteCase{"AMapWithoutEndTagGrowsWhereTheParserEndsIt", "<p><map name=m>\n<area href=1></p>\n", 0,
                  {AreaToWrite::kept(0), AreaToWrite::added("<area href=2>")},
                  "<p><map name=m>\n<area href=1>\n<area href=2></p>\n"},
        WriteCase{"AnInnerMapIsContentOfTheOuterOne",
                  "<map name=o>\n  <area href=1>\n  <map name=i><area href=x></map>\n  <area href=2>\n</map>", 0,
                  {AreaToWrite::kept(1)},
                  "<map name=o>\n  <map name=i><area href=x></map>\n  <area href=2>\n</map>"},
        WriteCase{"OnlyTheChosenMapChanges",
                  "<map name=a>\n  <area href=1>\n</map>\n<map name=b>\n  <area href=2>\n</map>\n", 1, {},
                  "<map name=a>\n  <area href=1>\n</map>\n<map name=b>\n</map>\n"}));

TEST(PageWritingTest, AMapOrAreaTheLayoutLacksIsRefused)
{
    const std::string page = "<map name=m><area href=1></map>";
    const PageLayout layout = readPageLayout(page);
    // The page has one map with one area, so map 1 and area 3 do not exist. The message carries
    // the refused index, and a good entry listed first does not hide the bad one.
    EXPECT_EQ(errorOf([&] { writeMapAreas(page, layout, 1, {}); }), "List index out of bounds (1)");
    EXPECT_EQ(errorOf([&] { writeMapAreas(page, layout, 0, {AreaToWrite::kept(0), AreaToWrite::kept(3)}); }),
              "List index out of bounds (3)");
}

// mapName is the UTF-8 text before escaping, while written holds the bytes in the page's charset.
struct InsertCase {
    const char* name;
    std::string page;
    std::string mapName;
    std::string written;
    friend void PrintTo(const InsertCase& c, std::ostream* out) { *out << c.name; }
};

class MapInsertions : public testing::TestWithParam<InsertCase> {};

TEST_P(MapInsertions, GiveTheImageANewMapRightAfterIt)
{
    const InsertCase& c = GetParam();
    const PageLayout layout = readPageLayout(c.page);
    const std::string written = insertMapAfterImage(c.page, layout, 0, c.mapName);
    EXPECT_EQ(written, c.written);
    // Reading the page again shows that the image's usemap really finds the new map, and that its
    // name comes back as the unescaped text passed in.
    const PageLayout again = readPageLayout(written);
    ASSERT_EQ(again.images.size(), 1u);
    ASSERT_TRUE(again.images[0].map.has_value());
    EXPECT_EQ(again.maps[*again.images[0].map].name, c.mapName);
}

// usemap normally goes behind the last attribute. In src=a.gif/ the slash belongs to the unquoted
// value, so usemap follows it, but a self-closing slash stays last. Behind alt= the new text would
// be read as alt's value, so usemap goes right after the tag name. A usemap that names no map is
// replaced where it stands. The end tag gets a line of its own with the indentation of the image's
// line. In windows-1252 the accented e is the byte E9, while U+2603, which that charset lacks,
// becomes the decimal reference 9731.
INSTANTIATE_TEST_SUITE_P(
    Images, MapInsertions,
    testing::Values(
        InsertCase{"OnTheImagesLineWithItsIndentation", "<p>\n  <img src=a.gif>\n</p>", "m",
                   "<p>\n  <img src=a.gif usemap=\"#m\"><map name=\"m\">\n  </map>\n</p>"},
        InsertCase{"AfterAnUnquotedValueEndingInASlash", "<img src=a.gif/>", "m",
                   "<img src=a.gif/ usemap=\"#m\"><map name=\"m\">\n</map>"},
        InsertCase{"BeforeASelfClosingSlash", "<img src=\"a.gif\" />", "m",
                   "<img src=\"a.gif\" usemap=\"#m\" /><map name=\"m\">\n</map>"},
        InsertCase{"AfterTheTagNameWhenTheLastAttributeAwaitsItsValue", "<img src=a.gif alt= >", "m",
                   "<img usemap=\"#m\" src=a.gif alt= ><map name=\"m\">\n</map>"},
        InsertCase{"InPlaceOfAUsemapNamingNoMap", "<IMG SRC=a.gif USEMAP=\"#gone\" ALT=x>", "m",
                   "<IMG SRC=a.gif usemap=\"#m\" ALT=x><map name=\"m\">\n</map>"},
        InsertCase{"WithThePagesLineEnd", "\t<img src=a>\r\n", "m",
                   "\t<img src=a usemap=\"#m\"><map name=\"m\">\r\n\t</map>\r\n"},
        InsertCase{"WithTheNameEscaped", "<img src=a>", "a\"&b",
                   "<img src=a usemap=\"#a&quot;&amp;b\"><map name=\"a&quot;&amp;b\">\n</map>"},
        InsertCase{"WithTheNameInThePagesCharset", "<meta charset=windows-1252><img src=a>", "caf\xC3\xA9\xE2\x98\x83",
                   "<meta charset=windows-1252><img src=a usemap=\"#caf\xE9&#9731;\">"
                   "<map name=\"caf\xE9&#9731;\">\n</map>"}));

TEST(PageWritingTest, AnInsertedMapTakesItsFirstAreasIndentedPastIt)
{
    const std::string page = "<p>\n  <img src=a.gif>\n</p>\n";
    const std::string withMap = insertMapAfterImage(page, readPageLayout(page), 0, "m");
    // The insertion moved the bytes behind it, so the layout for the second edit must be read from
    // the new page.
    const PageLayout layout = readPageLayout(withMap);
    ASSERT_EQ(layout.maps.size(), 1u);
    // The image's line is indented by 2 blanks, so the end tag is too and the areas get 4,
    // although the map's start tag does not begin its line.
    EXPECT_EQ(writeMapAreas(withMap, layout, 0,
                            {AreaToWrite::added("<area href=a>"), AreaToWrite::added("<area href=b>")}),
              "<p>\n  <img src=a.gif usemap=\"#m\"><map name=\"m\">\n    <area href=a>\n    <area href=b>\n  </map>\n</p>\n");
}

TEST(PageWritingTest, ACharsetTakesWhatItHoldsAndReferencesTheRest)
{
    const std::string text = "a<\xE2\x82\xAC\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80"; // a<€é日😀
    // A character the charset has becomes its bytes, another a decimal reference: the euro sign,
    // U+20AC, is byte 80 in WINDOWS-1252 but reference 8364 in ISO-8859-1, which lacks it. The
    // less-than sign stays, so markup is not escaped here. An unknown charset gets plain ASCII
    // with references, and so does ISO-2022-JP, even for the Japanese character that SHIFT_JIS
    // writes as 93 FA.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"UTF-8", text},
        {"utf8", text},
        {"WINDOWS-1252", "a<\x80\xE9&#26085;&#128512;"},
        {"ISO-8859-1", "a<&#8364;\xE9&#26085;&#128512;"},
        {"KOI8-R", "a<&#8364;&#233;&#26085;&#128512;"},
        {"SHIFT_JIS", "a<&#8364;&#233;\x93\xFA&#128512;"},
        {"ISO-2022-JP", "a<&#8364;&#233;&#26085;&#128512;"},
        {"no-such-charset", "a<&#8364;&#233;&#26085;&#128512;"},
    };
    for (const auto& [charset, encoded] : cases)
        EXPECT_EQ(encodeForCharset(text, charset), encoded) << charset;
}

} // namespace
