/*
 * Checks the markup buildMarkup makes in the Classic, Html5 and ResponsiveSvg formats, and what
 * readWrittenValues takes out of an area line already written. The format tests fill a
 * MapMarkupSource and compare the returned lines of text by position. Html5 output starts with the
 * picture, an empty line and the map tag, so the first area is at index 3. SVG output is mostly
 * counted back from its closing tag, so the lines ahead of the picture do not matter. Entries and
 * lines are parallel lists: an entry gives kind and name, the line at the same index gives shape,
 * coordinates, URL and target.
 */
#include "editor/area_line.h"
#include "output/area_attributes.h"
#include "output/html_format.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Texts = std::vector<std::string>;

// Each area brings one special case: the roof has a target, the door has its corners in reverse,
// the sun uses the short shape word "circ", and the wall has a name and a target but no URL. Tests
// that expect exact output depend on these values and their order.
MapMarkupSource houseMap()
{
    MapMarkupSource source;
    source.imageSrc = "house.png";
    source.mapName = "house";
    source.width = 200;
    source.height = 150;
    source.entries = {"POLY roof", "RECT door", "CIRC sun", "RECT wall"};
    source.lines = {buildAreaLine("poly", "10,10,90,10,50,60", "roof.html", "_self"),
                    buildAreaLine("rect", "180,70,110,20", "door.html", ""),
                    buildAreaLine("circ", "60,110,30", "sun.html", ""),
                    buildAreaLine("rect", "0,0,5,5", "", "_top")};
    return source;
}

// The door's 180,70,110,20 comes out as 110,20,180,70, smaller corner first. The wall has no URL,
// so it loses its target and gets no alt text either.
TEST(HtmlFormat, Html5WritesAltTextsConformingShapesAndCornersInOrder)
{
    EXPECT_EQ(buildMarkup(HtmlFormat::Html5, houseMap()),
              (Texts{
                  R"(<img src="house.png" width="200" height="150" alt="house" usemap="#house">)",
                  "",
                  R"(<map name="house">)",
                  R"(<area shape="poly" coords="10,10,90,10,50,60" href="roof.html" target="_self" alt="roof">)",
                  R"(<area shape="rect" coords="110,20,180,70" href="door.html" alt="door">)",
                  R"(<area shape="circle" coords="60,110,30" href="sun.html" alt="sun">)",
                  R"(<area shape="rect" coords="0,0,5,5">)",
                  "",
                  "</map>",
              }));
}

TEST(HtmlFormat, ResponsiveSvgLinksEveryAreaOverThePictureInListOrder)
{
    const Texts svg = buildMarkup(HtmlFormat::ResponsiveSvg, houseMap());
    // Seven lines keep the range below valid and the opening tag outside it: with exactly seven,
    // end() - 6 is the second line.
    ASSERT_GE(svg.size(), 7u);
    EXPECT_EQ(svg.front(), R"(<svg class="image-map" viewBox="0 0 200 150" width="100%" role="group" aria-label="house">)");
    EXPECT_EQ(svg.back(), "</svg>");
    // The five lines before the closing tag are the picture and the four areas. The door's width
    // is 180 - 110 = 70 and its height 70 - 20 = 50; the wall is a bare rect because it has
    // nothing to link to.
    const Texts body(svg.end() - 6, svg.end() - 1);
    EXPECT_EQ(body, (Texts{
                        R"(<image href="house.png" width="200" height="150"/>)",
                        R"(<a href="roof.html" target="_self"><title>roof</title><polygon points="10,10 90,10 50,60"/></a>)",
                        R"(<a href="door.html"><title>door</title><rect x="110" y="20" width="70" height="50"/></a>)",
                        R"(<a href="sun.html"><title>sun</title><circle cx="60" cy="110" r="30"/></a>)",
                        R"(<rect x="0" y="0" width="5" height="5"/>)",
                    }));
}

TEST(HtmlFormat, QuotesAndAngleBracketsAreEscapedAmpersandsAndOtherBytesKept)
{
    MapMarkupSource source;
    source.imageSrc = "a\"b.png";
    source.mapName = "caf\xE9 <1>";
    source.width = 10;
    source.height = 10;
    // The name is what follows the kind word and one blank, so blanks, quotes and brackets after
    // that belong to it.
    source.entries = {"RECT Fish & \"Chips\" <b>"};
    source.lines = {buildAreaLine("rect", "1,1,4,4", "menu.html?a=1&b=\"2\"", "x<y")};

    // A URL is percent-encoded as a browser encodes it; a map name takes no blanks.
    const Texts html5 = buildMarkup(HtmlFormat::Html5, source);
    // The same map name is written two ways: alt keeps its blank, while usemap has an underscore
    // there. The usemap value must match the name attribute of the map tag below, or the browser
    // finds no areas for the picture.
    EXPECT_EQ(html5[0], "<img src=\"a%22b.png\" width=\"10\" height=\"10\" alt=\"caf\xE9 &lt;1>\" usemap=\"#caf\xE9_&lt;1>\">");
    EXPECT_EQ(html5[2], "<map name=\"caf\xE9_&lt;1>\">");
    EXPECT_EQ(html5[3], R"(<area shape="rect" coords="1,1,4,4" href="menu.html?a=1&b=%222%22" target="x&lt;y")"
                        R"( alt="Fish & &quot;Chips&quot; &lt;b>">)");

    const Texts svg = buildMarkup(HtmlFormat::ResponsiveSvg, source);
    // Inside a title element quotes need no escaping, unlike in the alt attribute above, so only
    // the angle bracket changes.
    EXPECT_EQ(svg[svg.size() - 2], R"(<a href="menu.html?a=1&b=%222%22" target="x&lt;y">)"
                                   R"(<title>Fish & "Chips" &lt;b></title><rect x="1" y="1" width="3" height="3"/></a>)");
}

TEST(HtmlFormat, UrlsHoldOnlyWhatAUrlMayHold)
{
    // Percent signs are judged by what follows: %41 is a finished escape and stays, while the
    // signs in "%.html", "%zz" and "%4" become %25. Square brackets stay only around a host, so
    // those in a path or a query are encoded, even where the query itself holds an address.
    const struct {
        const char* written;
        const char* url;
    } cases[] = {
        {"soup of the day.html", "soup%20of%20the%20day.html"},
        {"say.html?word=\"hi\"&x=<1>", "say.html?word=%22hi%22&x=%3C1%3E"},
        {"a`{|}^b", "a%60%7B%7C%7D%5Eb"},
        // Blanks and controls around it are dropped, as a browser drops them.
        {" \tpage.html \x01", "page.html"},
        // A backslash is a slash in a web address or a relative one, not elsewhere.
        {"folder\\p.html", "folder/p.html"},
        {"HTTP://host\\p.html", "HTTP://host/p.html"},
        {"mailto:a\\b@x.test", "mailto:a%5Cb@x.test"},
        {"http://[::1]:8080/list[1].html", "http://[::1]:8080/list%5B1%5D.html"},
        {"//[::1]:8080/x", "//[::1]:8080/x"},
        {"go?u=http://[::1]/x", "go?u=http://%5B::1%5D/x"},
        {"list[1].html", "list%5B1%5D.html"},
        {"100%.html?%41%zz%4", "100%25.html?%41%25zz%254"},
        {"caf\xC3\xA9.html#caf\xE9", "caf\xC3\xA9.html#caf\xE9"},
    };
    for (const auto& c : cases) {
        MapMarkupSource source;
        source.mapName = "m";
        source.entries = {"RECT r"};
        source.lines = {buildAreaLine("rect", "1,1,4,4", c.written, "")};
        // The target is empty, so the line must end with the alt text straight after the URL.
        EXPECT_EQ(buildMarkup(HtmlFormat::Html5, source)[3],
                  std::string(R"(<area shape="rect" coords="1,1,4,4" href=")") + c.url + R"(" alt="r">)")
            << c.written;
    }
}

TEST(HtmlFormat, ThePicturesFileNameIsOneNameInTheUrl)
{
    MapMarkupSource source;
    // Unlike an area's URL, this is a plain file name: # and ? would otherwise start a fragment or
    // a query, and %41 would be read as the letter A. Its percent sign is therefore encoded too,
    // giving %2541.
    source.imageSrc = "plan #2 of 100%41 a:b?.png";
    const std::string img = buildMarkup(HtmlFormat::Html5, source)[0];
    EXPECT_EQ(img.substr(0, img.find(" width")), R"(<img src="plan%20%232%20of%20100%2541%20a%3Ab%3F.png")");
}

TEST(HtmlFormat, AnEmptyMapNameBecomesMap)
{
    MapMarkupSource source;
    // Only the link to the map gets the substitute name; the alt text stays empty.
    EXPECT_EQ(buildMarkup(HtmlFormat::Html5, source)[0], R"(<img src="" width="0" height="0" alt="" usemap="#map">)");
}

TEST(HtmlFormat, OverlappingAreasInSvgTakeClicksInListOrderAndKeysInListOrder)
{
    MapMarkupSource source = houseMap();
    // This circle has the sun's centre and a radius of 40 against 30, so it overlaps the sun and
    // no other area. That one overlap is enough to make the output switch from a single list to
    // two groups.
    source.entries.push_back("CIRC over");
    source.lines.push_back(buildAreaLine("circ", "60,110,40", "over.html", ""));
    const Texts svg = buildMarkup(HtmlFormat::ResponsiveSvg, source);
    // Skips the end of the style and the line after it, so the comparison starts at the first
    // group. SVG puts later elements on top, so the click group runs backwards to let the first
    // listed area win. It is hidden from assistive technology and skipped by the Tab key; the
    // second group serves those in list order and leaves out the unlinked wall.
    const Texts body(std::find(svg.begin(), svg.end(), "</style>") + 2, svg.end() - 1);
    EXPECT_EQ(body, (Texts{
                        R"(<g aria-hidden="true">)",
                        R"(<a href="over.html" tabindex="-1"><circle cx="60" cy="110" r="40"/></a>)",
                        R"(<rect x="0" y="0" width="5" height="5"/>)",
                        R"(<a href="sun.html" tabindex="-1"><circle cx="60" cy="110" r="30"/></a>)",
                        R"(<a href="door.html" tabindex="-1"><rect x="110" y="20" width="70" height="50"/></a>)",
                        R"(<a href="roof.html" target="_self" tabindex="-1"><polygon points="10,10 90,10 50,60"/></a>)",
                        R"(</g>)",
                        R"(<g class="keys">)",
                        R"(<a href="roof.html" target="_self"><title>roof</title><polygon points="10,10 90,10 50,60"/></a>)",
                        R"(<a href="door.html"><title>door</title><rect x="110" y="20" width="70" height="50"/></a>)",
                        R"(<a href="sun.html"><title>sun</title><circle cx="60" cy="110" r="30"/></a>)",
                        R"(<a href="over.html"><title>over</title><circle cx="60" cy="110" r="40"/></a>)",
                        R"(</g>)",
                    }));
}

TEST(HtmlFormat, ALineTheRedrawCannotReadKeepsItsCoordinatesInHtml5AndIsLeftOutOfTheSvg)
{
    MapMarkupSource source;
    source.entries = {"POLY bad", "CIRC good"};
    source.lines = {buildAreaLine("poly", "1,2,x,4", "a.html", ""), buildAreaLine("circ", "5,5,2", "b.html", "")};
    EXPECT_EQ(buildMarkup(HtmlFormat::Html5, source)[3], R"(<area shape="poly" coords="1,2,x,4" href="a.html" alt="bad">)");
    const Texts svg = buildMarkup(HtmlFormat::ResponsiveSvg, source);
    EXPECT_EQ(svg[svg.size() - 2], R"(<a href="b.html"><title>good</title><circle cx="5" cy="5" r="2"/></a>)");
    // The line before the good circle is the picture itself, which shows that nothing was written
    // for the bad polygon.
    EXPECT_EQ(svg[svg.size() - 3].rfind("<image ", 0), 0u);
}

TEST(HtmlFormat, ClassicIsTheDefaultAndTheChoiceIsRememberedByItsKey)
{
    for (const HtmlFormat format : allHtmlFormats)
        EXPECT_EQ(htmlFormatOfKey(htmlFormatKey(format)), format);
    // Keys are matched with regard to case, and an unknown or empty one falls back to Classic
    // instead of failing.
    for (const char* key : {"", "HTML5", "bogus"})
        EXPECT_EQ(htmlFormatOfKey(key), HtmlFormat::Classic) << key;
    EXPECT_EQ(buildMarkup(HtmlFormat::Classic, houseMap())[0], R"(<img src="house.png" usemap="#house" border="0">)");
}

TEST(AreaAttributes, TheValuesComeBackAsTheyWereWritten)
{
    // Quotes inside a value are not escaped in these lines, so the target's label marks where the
    // URL ends. With two such labels the last one counts: the URL becomes a" target="b and the
    // target c. A target stops at its first quote, so x"y gives x.
    const struct {
        const char* line;
        AreaLineValues values;
    } cases[] = {
        {R"(<area shape="rect" coords="1,2,3,4" href="a.html" target="_top">)", {"rect", "1,2,3,4", "a.html", "_top"}},
        {R"(<area shape="poly" coords="1,2" href="say "hi".html" target="">)", {"poly", "1,2", "say \"hi\".html", ""}},
        {R"(<area shape="circ" coords="1" href="a" target="b" target="c">)", {"circ", "1", "a\" target=\"b", "c"}},
        {R"(<area shape="rect" coords="1" href="a" target="x"y">)", {"rect", "1", "a", "x"}},
        // Not the editor's layout: read as the Edit command reads it.
        {R"(<area shape="rect" coords="1,2,3,4" href="x.html">)", {"rect", "1,2,3,4", "x.html", ""}},
        {R"(<area shape="rect" coords="1,2,3,4" href="a" target="t" alt="x">)", {"rect", "1,2,3,4", "a", "t"}},
    };
    for (const auto& c : cases) {
        const AreaLineValues v = readWrittenValues(c.line);
        // Comparing lists of strings lets a failure print all four values at once.
        EXPECT_EQ((Texts{v.shape, v.coords, v.url, v.target}),
                  (Texts{c.values.shape, c.values.coords, c.values.url, c.values.target}))
            << c.line;
    }
}

} // namespace
