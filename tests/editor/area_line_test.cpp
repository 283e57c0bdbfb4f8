#include "editor/area_line.h"

#include <gtest/gtest.h>

namespace {

using Items = std::vector<std::string_view>;

struct ReadingCase {
    const char* line;
    const char* prefix;
    const char* rest;
    Items xs;
    Items ys;
    friend void PrintTo(const ReadingCase& c, std::ostream* out) { *out << c.line; }
};

class CoordinateReadingTest : public testing::TestWithParam<ReadingCase> {};

TEST_P(CoordinateReadingTest, TakesTheLineApart)
{
    const ReadingCase& c = GetParam();
    const CoordinateReading reading = readCoordinates(c.line);
    EXPECT_EQ(reading.prefix, c.prefix);
    EXPECT_EQ(reading.rest, c.rest);
    EXPECT_EQ(reading.xs, c.xs);
    EXPECT_EQ(reading.ys, c.ys);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoordinateReadingTest,
    testing::Values(
        ReadingCase{"<area shape=\"rect\" coords=\"38,4,76,31\" href=\"radf\" target=\"asdfs\">",
                    "<area shape=\"rect\" coords=\"", "\" href=\"radf\" target=\"asdfs\">", {"38", "76"}, {"4", "31"}},
        ReadingCase{"<area shape=\"circ\" coords=\"100,100,30\" href=\"\" target=\"\">", "<area shape=\"circ\" coords=\"",
                    "\" href=\"\" target=\"\">", {"100"}, {"100", "30"}},
        // Odd item count: y gets one more, the last item.
        ReadingCase{"<area coords=\"1,2,3,4,5\">", "<area coords=\"", "\">", {"1", "3"}, {"2", "4", "5"}},
        // Blanks and empty items stay as text.
        ReadingCase{"<a coords=\"10, 20,,\">", "<a coords=\"", "\">", {"10", ""}, {" 20", ""}},
        // One point and no comma at all: both lists empty.
        ReadingCase{"<a coords=\"15\" x>", "<a coords=\"", "\" x>", {}, {}},
        ReadingCase{"<a coords=\"\">", "<a coords=\"", "\">", {}, {}},
        // A quote in the URL does not disturb the coordinates before it.
        ReadingCase{"<area shape=\"poly\" coords=\"1,2\" href=\"a\"b\" target=\"t\">", "<area shape=\"poly\" coords=\"",
                    "\" href=\"a\"b\" target=\"t\">", {"1"}, {"2"}},
        // No coords marker: the prefix is the first 7 characters, T the line from the 8th.
        ReadingCase{"<area shape=\"x\" points=\"1,2\">", "<area s", "\"x\" points=\"1,2\">", {}, {}},
        ReadingCase{"abcdefg1,2\" x", "abcdefg", "\" x", {"1"}, {"2"}},
        // No closing quote: empty coordinate text, the rest is all of T.
        ReadingCase{"<a coords=\"1,2,3", "<a coords=\"", "1,2,3", {}, {}},
        ReadingCase{"", "", "", {}, {}}));

TEST(KindRecognition, LooksAtTheFirstFourCharactersCaseSensitively)
{
    EXPECT_EQ(kindOf("POLY roof"), ShapeKind::Poly);
    EXPECT_EQ(kindOf("RECT"), ShapeKind::Rect);
    EXPECT_EQ(kindOf("CIRCLE"), ShapeKind::Circ);
    EXPECT_EQ(kindOf("circ sun"), ShapeKind::Other);
    EXPECT_EQ(kindOf("POL"), ShapeKind::Other);
    EXPECT_EQ(kindOf(""), ShapeKind::Other);
}

TEST(AreaLineBuilding, PutsTheTextsInVerbatim)
{
    EXPECT_EQ(buildAreaLine("poly", "1,2,3,4", "a\"b&c", ""),
              "<area shape=\"poly\" coords=\"1,2,3,4\" href=\"a\"b&c\" target=\"\">");
}

} // namespace
