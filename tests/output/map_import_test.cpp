/*
 * Feeds whole HTML pages to importPageMap and compares the map it picks, its areas as text lines
 * and the four counts of skipped areas with what each case lists. Further tests cover attributes
 * kept as written, pages that give no import, and pages that are very deep or cut short. The last
 * two groups need no page: one builds MapImport values by hand and compares their summaries, the
 * other resolves image addresses against the folder of a fixed page path.
 */
#include "output/map_import.h"
#include "output/page_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// One area as "ENTRY | shape coords | href | target".
std::string shown(const ImportedArea& area)
{
    // Empty fields keep their separators, so an area without a target ends in a bar and a blank;
    // the expected lines must hold that trailing blank.
    return area.kindWord + " " + area.name + " | " + area.shape + " " + area.coords + " | " + area.href + " | "
           + area.target;
}

// One page and what must come of it. The name also becomes the test's name through the lambda that
// ends the instantiation, so it must be unique there and made of letters, digits or underscores.
struct PageCase {
    const char* name;
    std::string page;
    std::string mapName;
    Texts areas;
    // Skipped: default, percentage, wrong count, unreadable.
    std::vector<int> skipped = {0, 0, 0, 0};
    // GoogleTest finds this friend by argument type and prints the short name, where it would
    // otherwise dump the bytes of the struct.
    friend void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }
};

class RealWorldPages : public testing::TestWithParam<PageCase> {};

TEST_P(RealWorldPages, GiveTheAreasABrowserWouldSee)
{
    const PageCase& c = GetParam();
    const std::optional<MapImport> imported = importPageMap(c.page);
    ASSERT_TRUE(imported.has_value());
    EXPECT_EQ(imported->mapName, c.mapName);
    Texts areas;
    for (const ImportedArea& area : imported->areas)
        areas.push_back(shown(area));
    EXPECT_EQ(areas, c.areas);
    // The four counts are compared as one list in the order the skipped field gives, so a failure
    // shows which kind was counted differently.
    EXPECT_EQ((std::vector<int>{imported->defaultAreas, imported->percentageAreas, imported->wrongCountAreas,
                                imported->unreadableAreas}),
              c.skipped);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, RealWorldPages,
    testing::Values(
        PageCase{"UpperCaseTagsAndAttributes",
                 "<HTML><BODY><MAP NAME=\"nav\"><AREA SHAPE=\"RECT\" COORDS=\"1,2,3,4\" HREF=\"a.html\" "
                 "TARGET=\"_top\" ALT=\"Home\"></MAP></BODY></HTML>",
                 "nav",
                 {"RECT Home | rect 1,2,3,4 | a.html | _top"}},
        PageCase{"UnquotedAndSingleQuotedValues",
                 "<map name=nav><area shape=circle coords=10,20,5 href=b.html alt='Round one' target='main'>"
                 "<area shape='Polygon' coords='1,2,3,4,5,6' href='c d.html'></map>",
                 "nav",
                 {"CIRC Round one | circ 10,20,5 | b.html | main", "POLY Polygon 2 | poly 1,2,3,4,5,6 | c d.html | "}},
        PageCase{"EntitiesStayInHrefAndAreDecodedInNames",
                 "<map name=m><area shape=poly coords=\"1,2,3,4,5,6\" href=\"x.cgi?a=1&amp;b=2\" "
                 "alt=\"Tom &amp; Jerry\"></map>",
                 "m",
                 {"POLY Tom & Jerry | poly 1,2,3,4,5,6 | x.cgi?a=1&amp;b=2 | "}},
        PageCase{"MissingEndTags",
                 "<p>Menu<map name=m><area shape=rect coords=0,0,5,5 href=one.html></area>"
                 "<area shape=rect coords=5,5,9,9 href=two.html><p>text after",
                 "m",
                 {"RECT Rectangle 1 | rect 0,0,5,5 | one.html | ", "RECT Rectangle 2 | rect 5,5,9,9 | two.html | "}},
        PageCase{"CommentsAndScriptsHoldNoAreas",
                 "<map name=m><!-- <area shape=rect coords=1,1,2,2 href=old.html> -->"
                 "<script>document.write('<area shape=rect coords=3,3,4,4 href=js.html>');</script>"
                 "<area shape=rect coords=5,5,6,6 href=real.html></map>"
                 "<textarea><area shape=rect coords=7,7,8,8 href=typed.html></textarea>",
                 "m",
                 {"RECT Rectangle 1 | rect 5,5,6,6 | real.html | "}},
        PageCase{"TheUsemapOfTheFirstImageWithAMapChooses",
                 "<map name=first><area coords=1,1,2,2 href=f.html></map>"
                 "<map id=second><area coords=3,3,4,4 href=s.html></map>"
                 "<img src=none.gif usemap=#missing><img src=p.gif usemap=\"#second\">",
                 "second",
                 {"RECT Rectangle 1 | rect 3,3,4,4 | s.html | "}},
        PageCase{"ShapeOmittedOrUnknownIsARectangle",
                 "<map name=m><area coords=\"1,2,3,4\" href=r.html title=\"Tip\">"
                 "<area shape=oval coords=\"5,6,7,8\" href=o.html alt=\"\" id=\"oval\"></map>",
                 "m",
                 {"RECT Tip | rect 1,2,3,4 | r.html | ", "RECT oval | rect 5,6,7,8 | o.html | "}},
        PageCase{"CoordinatesWithBlanksAndFractions",
                 "<map name=m><area shape=poly coords=\" 10.4 , 20.5  30.6\t40 ,-2.5,+7 \" href=p.html></map>",
                 "m",
                 {"POLY Polygon 1 | poly 10,21,31,40,-3,7 | p.html | "}},
        PageCase{"DefaultPercentageAndWrongAreasAreSkipped",
                 "<map name=nav><area shape=default href=all.html><area coords=\"10%,10%,50%,50%\" href=p.html>"
                 "<area shape=rect coords=1,2,3 href=short.html><area shape=poly coords=1,2,3 href=odd.html>"
                 "<area shape=circ coords=1,2 href=c.html><area shape=rect coords=a,b,c,d href=words.html>"
                 "<area shape=rect coords=1,2,3,4,5,6 href=long.html><area shape=rect href=none.html>"
                 "<area shape=DEFAULT><area shape=circ coords=5,5,5 href=ok.html></map>",
                 "nav",
                 {"CIRC Circle 10 | circ 5,5,5 | ok.html | "},
                 {2, 1, 5, 1}},
        PageCase{"BytesThatAreNoUtf8AndLineBreaksInNames",
                 "<map name=m><area shape=rect coords=1,1,2,2 href=\"caf\xe9.html\" alt=\"Caf\xe9\">"
                 "<area shape=rect coords=3,3,4,4 href=x.html title=\"two\r\nlines\tand a tab\"></map>",
                 "m",
                 {"RECT Caf\xe9 | rect 1,1,2,2 | caf\xe9.html | ", "RECT two lines and a tab | rect 3,3,4,4 | x.html | "}},
        // A map file cannot hold the record separator in a name: it is a blank there, as a line
        // break is. A URL keeps it, as the area line holds it whole.
        PageCase{"TheRecordSeparatorInANameIsABlank",
                 "<map name=m><area shape=rect coords=1,1,2,2 href=\"a;!;b.html\" alt=\"x;!;y;!;!;z\">"
                 "<area shape=rect coords=3,3,4,4 title=\"&#59;!&#59;t\"></map>",
                 "m",
                 {"RECT x y !;z | rect 1,1,2,2 | a;!;b.html | ", "RECT  t | rect 3,3,4,4 |  | "}},
        // Nor may a name end in ";!", which the separator after it would complete.
        PageCase{"ANameEndingAsTheSeparatorBeginsEndsInABlank",
                 "<map name=m><area shape=rect coords=1,1,2,2 href=h.html alt=\"Hurry;!\"></map>",
                 "m",
                 {"RECT Hurry  | rect 1,1,2,2 | h.html | "}},
        PageCase{"AMapInATemplateIsNoMap",
                 "<template><map name=t><area coords=1,1,2,2 href=t.html></map></template>"
                 "<map name=real><area coords=3,3,4,4 href=r.html></map>",
                 "real",
                 {"RECT Rectangle 1 | rect 3,3,4,4 | r.html | "}}),
    [](const testing::TestParamInfo<PageCase>& info) { return info.param.name; });

// Every attribute the editor does not set stays with the area as the page writes it, in its
// order; a line break in one is a blank, as the area's line cannot hold it.
TEST(PageMapImport, EveryOtherAttributeIsKeptAsWritten)
{
    // The shape, coords, href and target must be gone from the kept text, while ALT stays although
    // it also gave the name. Blanks around an equals sign, the quotes, the entity and the 0xE9
    // byte survive, and CR LF together become one blank.
    const std::optional<MapImport> imported = importPageMap(
        "<map name=m><area ALT=\"Home\" shape=rect coords=\"1,2,3,4\" href=a.html data-x = 'y &amp; \xE9' "
        "onclick=\"go(1)\" title=\"two\r\nlines\" hidden target=_top></map>");
    ASSERT_TRUE(imported);
    ASSERT_EQ(imported->areas.size(), 1u);
    EXPECT_EQ(imported->areas[0].name, "Home");
    EXPECT_EQ(imported->areas[0].otherAttributes,
              " ALT=\"Home\" data-x = 'y &amp; \xE9' onclick=\"go(1)\" title=\"two lines\" hidden");
}

TEST(PageMapImport, PagesWithoutAMapWithAreasGiveNothing)
{
    // The explicit 21 carries the image bytes past their NULs. The second page has an area outside
    // a map, and the third an empty map that its image does not name, so neither gives something
    // to import.
    for (const std::string& page : {std::string("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0!\xf9", 21),
                                   std::string("just some words <area shape=rect coords=1,1,2,2>"),
                                   std::string("<map name=empty></map><img src=a.gif usemap=#other>"),
                                   std::string()})
        EXPECT_FALSE(importPageMap(page).has_value()) << testing::PrintToString(page);
}

TEST(PageMapImport, AMapNamedByAnImageIsTakenEvenWithoutAreas)
{
    // The first map has an area, yet the usemap decides, so the import is the empty map. Without
    // the image, the first map with areas would be taken.
    const std::optional<MapImport> imported =
        importPageMap("<map name=full><area coords=1,1,2,2></map><map name=empty></map>"
                      "<img src=\"pics/a%20b.gif\" usemap=#empty>");
    ASSERT_TRUE(imported.has_value());
    EXPECT_EQ(imported->mapName, "empty");
    EXPECT_TRUE(imported->namedByImage);
    EXPECT_EQ(imported->pictureSource, "pics/a%20b.gif");
    EXPECT_TRUE(imported->areas.empty());
}

TEST(PageMapImport, ADeeplyNestedPageIsReadWithoutRunningOutOfStack)
{
    std::string page;
    // The open spans nest the map 300000 levels deep, so a walk that called itself once per level
    // would use up the stack.
    for (int i = 0; i < 300000; ++i)
        page += "<span>";
    page += "<map name=deep><area coords=1,2,3,4 href=d.html></map>";
    const std::optional<MapImport> imported = importPageMap(page);
    ASSERT_TRUE(imported.has_value());
    EXPECT_EQ(imported->areas.size(), 1u);
}

// A page cut anywhere, inside a quoted value too, is still a page; under the sanitizers this
// also shows that the source texts stay inside the page's bytes.
TEST(PageMapImport, EveryCutOfAPageIsRead)
{
    const std::string page = "<IMG src='a.gif' usemap=\"#m\"><map name=m><!-- c --><area shape=\"circle\" "
                             "coords=\"1,2,3\" href='x.html?a=1&amp;b=2' alt=Home><area coords=4,5,6,7 "
                             "href=\"y.html\" target=_top></map>";
    // The bound is inclusive: length 0 reads an empty page and the last length the whole one.
    for (std::size_t length = 0; length <= page.size(); ++length)
        EXPECT_NO_THROW(importPageMap(page.substr(0, length))) << length;
    // As in a browser, a tag the page ends in is no element: the map the image names is empty.
    const std::optional<MapImport> imported = importPageMap(page.substr(0, page.find("b=2'") + 2));
    // The cut two bytes into b=2' falls inside the quoted href of the first area, so that tag
    // never closes. The image and the map's start tag are complete, which is why there is still an
    // import.
    ASSERT_TRUE(imported.has_value());
    EXPECT_EQ(imported->mapName, "m");
    EXPECT_TRUE(imported->areas.empty());
}

struct SummaryCase {
    MapImport imported;
    std::string summary;
};

class ImportSummary : public testing::TestWithParam<SummaryCase> {};

TEST_P(ImportSummary, SaysWhatWasImportedAndWhatWasSkipped)
{
    EXPECT_EQ(importSummary(GetParam().imported), GetParam().summary);
}

// Builds an import with default-valued areas, as the summary cases turn on their number. The count
// must not be negative: the cast would make it a huge size.
MapImport withAreas(int count, std::string name, int mapCount = 1, bool namedByImage = false)
{
    MapImport imported;
    imported.mapName = std::move(name);
    imported.mapCount = mapCount;
    imported.namedByImage = namedByImage;
    imported.areas.resize(static_cast<std::size_t>(count));
    return imported;
}

// Takes the import by value and returns it, so a call can wrap withAreas in one expression. The
// counts come in the order the summary names them.
MapImport skipping(MapImport imported, int defaults, int percentages, int wrongCounts, int unreadable)
{
    imported.defaultAreas = defaults;
    imported.percentageAreas = percentages;
    imported.wrongCountAreas = wrongCounts;
    imported.unreadableAreas = unreadable;
    return imported;
}

// The skipped total is the sum of the counts, 2 + 0 + 3 + 1 = 6 in the third case; a kind with
// count 0 is not mentioned, and without skipped areas the whole clause is missing. One takes the
// singular, 0 and 2 the plural. The second line appears when the page holds more than one map, and
// its wording depends on namedByImage.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportSummary,
    testing::Values(
        SummaryCase{skipping(withAreas(12, "nav"), 1, 1, 0, 0),
                    "12 areas imported from map \"nav\"; 2 skipped: 1 default area, 1 with percentage coordinates"},
        SummaryCase{withAreas(1, "m"), "1 area imported from map \"m\""},
        SummaryCase{skipping(withAreas(0, ""), 2, 0, 3, 1),
                    "0 areas imported from map \"\"; 6 skipped: 2 default areas, 3 with a wrong number of "
                    "coordinates, 1 with coordinates that are not numbers"},
        SummaryCase{withAreas(2, "second", 2, true),
                    "2 areas imported from map \"second\"\nThe page holds 2 maps; this one is named by the usemap "
                    "of its image."},
        SummaryCase{withAreas(3, "a", 3, false),
                    "3 areas imported from map \"a\"\nThe page holds 3 maps; this one is the first with areas."}));

// Views rather than C strings, so that an address can hold a NUL. They point at literals, which
// outlive the tests.
struct PictureCase {
    std::string_view src;
    std::string_view path;
};

class PicturePath : public testing::TestWithParam<PictureCase> {};

TEST_P(PicturePath, IsTheRelativeAddressTakenFromThePagesFolder)
{
    // The page's own file name is dropped and the address put behind its folder /site/. An empty
    // result means that the address gives no path.
    EXPECT_EQ(picturePathBeside("/site/page.html", GetParam().src), GetParam().path);
}

// The query and fragment are cut off and %20 is decoded, so img/a%20b.gif?v=2#top gives img/a
// b.gif, while ../ and a byte that is not UTF-8 pass unchanged. An address with a scheme, a
// leading slash or no text gives an empty path. The length 12 covers the 7 bytes of big.iso, the
// NUL and the 4 of .gif.
INSTANTIATE_TEST_SUITE_P(Cases, PicturePath,
                         testing::Values(PictureCase{"logo.gif", "/site/logo.gif"},
                                         PictureCase{"img/a%20b.gif?v=2#top", "/site/img/a b.gif"},
                                         PictureCase{"../up.jpg", "/site/../up.jpg"},
                                         PictureCase{"caf\xe9.gif", "/site/caf\xe9.gif"},
                                         PictureCase{"http://example.test/logo.gif", ""},
                                         PictureCase{"data:image/gif;base64,R0lG", ""},
                                         PictureCase{"/logo.gif", ""}, PictureCase{"", ""},
                                         // A NUL would end the path at the open, before the
                                         // extension that made it look like a picture.
                                         PictureCase{"big.iso%00.gif", ""},
                                         PictureCase{std::string_view("big.iso\0.gif", 12), ""}));

} // namespace
