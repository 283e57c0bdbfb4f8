/*
 * Reads whole pages with readPageLayout and checks the maps, areas and images it lists, where they
 * lie in the page's bytes, and the charset and line end it finds. Spans are turned back into page
 * text, so an offset that is off by one byte shows up as a wrong tag. The expected lists follow
 * how an HTML parser builds the page, including elements it moves or closes by itself. Later tests
 * take up single points, such as where a map ends, how a usemap is looked up and how encodings
 * affect offsets.
 */
#include "output/page_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Cuts the half-open range from begin to end out of the page. A begin past the page's end throws,
// while an end past it is clipped without an error.
std::string bytesAt(std::string_view page, ByteSpan span)
{
    return std::string(page.substr(span.begin, span.end - span.begin));
}

// A map as "name#id | start tag | each area | end tag | images 0 1", every tag as the page's
// bytes at its span.
std::string shown(std::string_view page, const MapLayout& map)
{
    std::string shown = map.name + "#" + map.id + " | " + bytesAt(page, map.startTag.span);
    for (const SourceTag& area : map.areas)
        shown += " | " + bytesAt(page, area.span);
    // The optional is tested before it is read, as a map closed by something else has no end tag
    // to cut out.
    shown += " | " + (map.endTag ? bytesAt(page, *map.endTag) : "no end tag");
    shown += " | images";
    for (const std::size_t image : map.images)
        shown += " " + std::to_string(image);
    return shown;
}

// An image as "tag | src | usemap | width x height | map 0".
std::string shown(std::string_view page, const ImageLayout& image)
{
    // A missing width and height leave only the blanks around the x. The map number is an index
    // into the layout's maps, counted from 0.
    return bytesAt(page, image.tag.span) + " | " + image.src + " | " + image.usemap + " | " + image.width + " x "
           + image.height + " | " + (image.map ? "map " + std::to_string(*image.map) : "no map");
}

struct LayoutCase {
    const char* name;
    std::string page;
    Texts maps;
    Texts images;
    friend void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }
};

class PageLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(PageLayouts, ListTheMapsAndImagesABrowserBuildsAtTheirBytes)
{
    const LayoutCase& c = GetParam();
    const PageLayout layout = readPageLayout(c.page);
    Texts maps;
    for (const MapLayout& map : layout.maps) {
        maps.push_back(shown(c.page, map));
        // The content starts at the byte where the start tag's span ends and, below, stops where
        // the end tag begins. Without an end tag its end depends on the parser, which a later test
        // checks.
        EXPECT_EQ(map.content.begin, map.startTag.span.end) << map.name;
        if (map.endTag) {
            EXPECT_EQ(map.content.end, map.endTag->begin) << map.name;
        }
    }
    Texts images;
    for (const ImageLayout& image : layout.images)
        images.push_back(shown(c.page, image));
    EXPECT_EQ(maps, c.maps);
    EXPECT_EQ(images, c.images);
}

// The map named foster stands directly in a table, so the parser moves it in front, yet its span
// is where the page has it. An area directly in a row is moved before the table too, but is listed
// second, by its bytes. A p end tag closes a map opened inside the paragraph, so the area after it
// belongs to no map. The image in noscript is not listed, as in a browser that runs scripts. A
// nested map owns its areas: outer gets 1 and 3, inner gets 2.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageLayouts,
    testing::Values(
        LayoutCase{"SeveralMapsAndAnImageBeforeItsMap",
                   "<p><img src=\"a.gif\" usemap=\"#second\" width=\"40\" height=\"30\"></p>\n"
                   "<map name=\"first\">\n  <area href=\"1\">\n</map>\n"
                   "<map name=\"second\" id=\"two\"><area href=\"2\"><area href=\"3\"></map>\n"
                   "<img src=\"b.gif\" usemap=\"#two\"><img src=\"c.gif\">",
                   {"first# | <map name=\"first\"> | <area href=\"1\"> | </map> | images",
                    "second#two | <map name=\"second\" id=\"two\"> | <area href=\"2\"> | <area href=\"3\"> | </map> | "
                    "images 0 1"},
                   {"<img src=\"a.gif\" usemap=\"#second\" width=\"40\" height=\"30\"> | a.gif | #second | 40 x 30 | map 1",
                    "<img src=\"b.gif\" usemap=\"#two\"> | b.gif | #two |  x  | map 1",
                    "<img src=\"c.gif\"> | c.gif |  |  x  | no map"}},
        LayoutCase{"MapsInTablesAndLists",
                   "<table><tr><td><img src=t.gif usemap=#cell><map name=cell><area href=c></map></td></tr></table>"
                   "<ul><li><map name=item>\n<area href=i>\n</map></li></ul>"
                   "<table><map name=foster><area href=f></map><tr><td>x</td></tr></table>",
                   {"cell# | <map name=cell> | <area href=c> | </map> | images 0",
                    "item# | <map name=item> | <area href=i> | </map> | images",
                    "foster# | <map name=foster> | <area href=f> | </map> | images"},
                   {"<img src=t.gif usemap=#cell> | t.gif | #cell |  x  | map 0"}},
        LayoutCase{"MarkupABrowserDoesNotBuildHasNoMap",
                   "<!-- <map name=comment><area href=c></map> -->"
                   "<script>document.write('<map name=script><area href=s></map>')</script>"
                   "<template><map name=template><area href=t></map></template>"
                   "<textarea><map name=textarea></map></textarea><title><map name=title></title>"
                   "<noscript><map name=noscript></map><img src=n.gif></noscript>"
                   "<style><map name=style></style><map name=real><area href=r></map>",
                   {"real# | <map name=real> | <area href=r> | </map> | images"},
                   {}},
        LayoutCase{"UpperCaseTagsAndAttributes",
                   "<IMG SRC=\"u.gif\" USEMAP=\"#Nav\" WIDTH=10 HEIGHT=20>"
                   "<MAP NAME=\"Nav\"><AREA SHAPE=RECT COORDS=\"1,2,3,4\" HREF=\"u.html\"></MAP >",
                   {"Nav# | <MAP NAME=\"Nav\"> | <AREA SHAPE=RECT COORDS=\"1,2,3,4\" HREF=\"u.html\"> | </MAP > | images 0"},
                   {"<IMG SRC=\"u.gif\" USEMAP=\"#Nav\" WIDTH=10 HEIGHT=20> | u.gif | #Nav | 10 x 20 | map 0"}},
        LayoutCase{"AMapClosedByAnotherEndTagOrThePageEnd",
                   "<p><map name=p><area href=1></p><area href=outside></map><map name=last><area href=2>",
                   {"p# | <map name=p> | <area href=1> | no end tag | images",
                    "last# | <map name=last> | <area href=2> | no end tag | images"},
                   {}},
        LayoutCase{"AreasInPageOrderWhereTheParserMovesOneBeforeItsTable",
                   "<map name=m><table><tr><td><area href=1></td><area href=2></tr></table></map>",
                   {"m# | <map name=m> | <area href=1> | <area href=2> | </map> | images"},
                   {}},
        LayoutCase{"AByteOrderMarkIsNoTextBeforeTheDoctype",
                   // Without quirks, a table closes the paragraph and with it the map.
                   "\xEF\xBB\xBF<!DOCTYPE html><p><map name=m><table><tr><td><area href=1></td></tr></table></map>",
                   {"m# | <map name=m> | no end tag | images"},
                   {}},
        LayoutCase{"AnAreaBelongsToTheNearestMap",
                   "<map name=outer><area href=1><map name=inner><area href=2></map><area href=3></map>",
                   {"outer# | <map name=outer> | <area href=1> | <area href=3> | </map> | images",
                    "inner# | <map name=inner> | <area href=2> | </map> | images"},
                   {}}));

TEST(PageLayoutTest, AMapWithoutEndTagEndsWhereTheParserEndsIt)
{
    // The parser's own offsets, after a byte order mark and bytes that are not UTF-8.
    for (const std::string& before :
         {std::string(), std::string("\xEF\xBB\xBF"), std::string("<meta charset=windows-1252>caf\xE9 \xE9\x80\xFF\r\n")}) {
        // The p end tag closes the first map and the page's end the last one. The positions
        // expected below are searched in the full page, so the bytes put before it count, the byte
        // order mark included.
        const std::string page = before + "<p><map name=p><area href=1></p>tail<map name=last><area href=2>";
        const PageLayout layout = readPageLayout(page);
        ASSERT_EQ(layout.maps.size(), 2u);
        EXPECT_EQ(layout.maps[0].content.end, page.find("</p>")) << testing::PrintToString(before);
        EXPECT_EQ(layout.maps[1].content.end, page.size()) << testing::PrintToString(before);
    }
}

TEST(PageLayoutTest, AttributesKeepTheirBytesQuotingAndPlaces)
{
    const std::string page =
        "<map name=m><AREA Shape=rect coords='1,2,3,4' HREF=\"a&amp;b.html\" nohref title=x&lt;y alt= ></map>";
    const PageLayout layout = readPageLayout(page);
    ASSERT_EQ(layout.maps.size(), 1u);
    ASSERT_EQ(layout.maps[0].areas.size(), 1u);
    Texts attributes;
    for (const SourceAttribute& attribute : layout.maps[0].areas[0].attributes) {
        // Indexed by the number of the quoting value, so the words must stand in the order of that
        // enum's values.
        static const char* const quotings[] = {"double", "single", "unquoted", "no value"};
        attributes.push_back(attribute.name + " [" + attribute.rawValue + "] [" + attribute.value + "] "
                             + quotings[static_cast<int>(attribute.quoting)] + " " + bytesAt(page, attribute.span));
    }
    // The first bracket holds the value as written, the second the value with references decoded.
    // Names keep their case. An equals sign with nothing behind it counts as unquoted and empty,
    // not as no value, and its span ends at the sign.
    EXPECT_EQ(attributes, (Texts{"Shape [rect] [rect] unquoted Shape=rect",
                                 "coords [1,2,3,4] [1,2,3,4] single coords='1,2,3,4'",
                                 "HREF [a&amp;b.html] [a&b.html] double HREF=\"a&amp;b.html\"",
                                 "nohref [] [] no value nohref", "title [x&lt;y] [x<y] unquoted title=x&lt;y",
                                 "alt [] [] unquoted alt="}));
    // The lookup finds HREF by its lower-case name and returns a pointer to the element in the
    // list, not to a copy, so the addresses can be compared.
    EXPECT_EQ(layout.maps[0].areas[0].attribute("href"), &layout.maps[0].areas[0].attributes[2]);
}

TEST(PageLayoutTest, AUsemapNamesTheFirstMapWithThatNameOrIdAfterItsHash)
{
    // In order, #a takes map 0, whose id comes before the same name on map 1; page.html#B takes
    // map 2, as the text before the hash is ignored; #b finds nothing, as case counts; the last
    // two lack a hash or a name behind it and find nothing either.
    const std::string page = "<map id=a></map><map name=a></map><map name=B></map>"
                             "<img usemap=#a><img usemap=page.html#B><img usemap=#b><img usemap=a><img usemap=#>";
    const PageLayout layout = readPageLayout(page);
    ASSERT_EQ(layout.images.size(), 5u);
    std::vector<std::optional<std::size_t>> maps;
    for (const ImageLayout& image : layout.images)
        maps.push_back(image.map);
    EXPECT_EQ(maps, (std::vector<std::optional<std::size_t>>{0, 2, std::nullopt, std::nullopt, std::nullopt}));
}

TEST(PageLayoutTest, OffsetsCountThePageBytesInAnyEncodingAndAfterAByteOrderMark)
{
    // Bytes that are not UTF-8 before and inside the tags, and a byte order mark the parser does
    // not see.
    for (const std::string& page :
         {std::string("<meta charset=windows-1252><p>caf\xE9 \xE9\x80\xFF<img src=\"\xE9.gif\" usemap=\"#caf\xE8\">"
                      "<map name=\"caf\xE9\"><area alt=\"\xE9\"></map><map name=\"caf\xE8\"><area alt='cr\xE8me &amp; "
                      "\x80'></map>"),
          std::string("\xEF\xBB\xBF<!DOCTYPE html><p>caf\xC3\xA9<img src=\"\xC3\xA9.gif\" usemap=\"#caf\xC3\xA8\">"
                      "<map name=\"caf\xC3\xA9\"><area alt=\"\xC3\xA9\"></map><map name=\"caf\xC3\xA8\">"
                      "<area alt='cr\xC3\xA8me &amp; \xE2\x82\xAC'></map>")}) {
        const PageLayout layout = readPageLayout(page);
        ASSERT_EQ(layout.maps.size(), 2u);
        // Searching backwards finds the second map, as each page holds two; the expected area
        // likewise runs from the last area tag to the last end tag.
        const std::size_t secondMap = page.rfind("<map");
        EXPECT_EQ(layout.maps[1].startTag.span.begin, secondMap);
        const std::size_t lastArea = page.rfind("<area");
        EXPECT_EQ(bytesAt(page, layout.maps[1].areas[0].span), page.substr(lastArea, page.rfind("</map>") - lastArea));
        EXPECT_EQ(bytesAt(page, *layout.maps[0].endTag), "</map>");
        // Values are read in the page's encoding: the two names differ, and the image has the second.
        EXPECT_EQ(layout.maps[1].name, "caf\xC3\xA8");
        // Values come out as UTF-8 from either page: the windows-1252 bytes E8 and 80 become C3 A8
        // and E2 82 AC, which the second page holds directly.
        EXPECT_EQ(layout.maps[1].areas[0].attributes[0].value, "cr\xC3\xA8me & \xE2\x82\xAC");
        ASSERT_EQ(layout.images.size(), 1u);
        // In the first page the two names differ only in E9 against E8. If both bytes were read as
        // the same replacement character, the names would be equal and the image would get map 0.
        EXPECT_EQ(layout.images[0].map, 1u);
    }
}

TEST(PageLayoutTest, AUtf16PageHasNoMaps)
{
    // Two bytes of byte order mark and five characters of two bytes make 12; the length is needed
    // as the text holds NULs.
    const PageLayout layout = readPageLayout(std::string("\xFF\xFE<\0m\0a\0p\0>\0", 12));
    EXPECT_EQ(layout.charset, "UTF-16LE");
    EXPECT_TRUE(layout.maps.empty());
}

TEST(PageLayoutTest, TheLineEndIsThePagesFirst)
{
    // A CR directly before an LF belongs to one line end. A lone CR counts too, even as the last
    // byte, where there is no next byte to look at, and a page without a line end gets LF.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<p>\r\n<p>\n", "\r\n"}, {"<p>\n<p>\r\n", "\n"}, {"<p>\r<p>", "\r"}, {"<p>", "\n"}, {"<p>\r", "\r"}};
    for (const auto& [page, lineEnd] : cases)
        EXPECT_EQ(readPageLayout(page).lineEnd, lineEnd) << testing::PrintToString(page);
}

TEST(PageLayoutTest, TheCharsetIsTheOneBrowsersFindFirst)
{
    // Pushes the meta of the last case to offset 1027, behind the first 1024 bytes in which
    // browsers look for a declaration.
    const std::string far(1024, ' ');
    // A byte order mark beats a meta tag. A content attribute counts only beside http-equiv, an
    // unknown label is passed over for the next meta, and a meta inside a comment or a quoted
    // value is not seen. Some labels stand for another charset: ISO-8859-1 is read as
    // WINDOWS-1252, and utf-16le in a meta as UTF-8, since a page whose meta can be read byte by
    // byte is not UTF-16.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<p>no declaration", "UTF-8"},
        {"\xEF\xBB\xBF<meta charset=windows-1252>", "UTF-8"},
        {std::string("\xFE\xFF\0<", 4), "UTF-16BE"},
        {"<meta charset=\"windows-1252\">", "WINDOWS-1252"},
        {"<META CHARSET=' ISO-8859-1 '>", "WINDOWS-1252"},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=koi8-r\">", "KOI8-R"},
        {"<meta content='text/html;charset=\"Shift_JIS\"' http-equiv=content-type>", "SHIFT_JIS"},
        {"<meta content=\"text/html; charset=koi8-r\">", "UTF-8"},
        {"<!-- <meta charset=koi8-r> --><meta charset=iso-8859-2>", "ISO-8859-2"},
        {"<!--><meta charset=koi8-r>", "KOI8-R"},
        {"<div title=\"<meta charset=koi8-r>\"><meta charset=iso-8859-2>", "ISO-8859-2"},
        {"<meta charset=nonsense><meta charset=koi8-r>", "KOI8-R"},
        {"<meta charset=utf-16le>", "UTF-8"},
        {"<meta charset=x-user-defined>", "WINDOWS-1252"},
        {"<meta/charset=koi8-r>", "KOI8-R"},
        {"<metaphor charset=koi8-r>", "UTF-8"},
        {"<p>" + far + "<meta charset=koi8-r>", "UTF-8"},
    };
    for (const auto& [page, charset] : cases)
        EXPECT_EQ(readPageLayout(page).charset, charset) << testing::PrintToString(page);
}

} // namespace
