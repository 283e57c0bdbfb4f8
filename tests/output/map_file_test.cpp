#include "editor/record_separator.h"
#include "output/map_file.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Texts = std::vector<std::string>;

TEST(MapFileEncoding, WritesOneCrLfRecordPerShape)
{
    EXPECT_EQ(encodeMapFile({}, {}), "");
    EXPECT_EQ(encodeMapFile({"POLY a b", "RECT "}, {"<area x>", ""}), "POLY a b;!;<area x>\r\nRECT ;!;\r\n");
}

struct DecodeCase {
    std::string bytes;
    Texts entries;
    Texts lines;
    friend void PrintTo(const DecodeCase& c, std::ostream* out) { *out << testing::PrintToString(c.bytes); }
};

class MapFileDecoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(MapFileDecoding, SplitsEveryLineAtItsFirstSeparator)
{
    const MapRecords records = decodeMapFile(GetParam().bytes);
    EXPECT_EQ(records.entries, GetParam().entries);
    EXPECT_EQ(records.lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapFileDecoding,
    testing::Values(DecodeCase{"", {}, {}},
                    DecodeCase{"POLY a;!;<l1>\r\nRECT b;!;<l2>\r\n", {"POLY a", "RECT b"}, {"<l1>", "<l2>"}},
                    DecodeCase{"POLY a;!;<l1>\nRECT b;!;<l2>", {"POLY a", "RECT b"}, {"<l1>", "<l2>"}},
                    DecodeCase{"POLY a;!;<l1>\rRECT b;!;<l2>\r", {"POLY a", "RECT b"}, {"<l1>", "<l2>"}},
                    // Later separators stay part of the area line.
                    DecodeCase{"CIRC c;!;href=\"a;!;b\"\r\n", {"CIRC c"}, {"href=\"a;!;b\""}},
                    DecodeCase{";!;\r\n", {""}, {""}},
                    // No separator: an empty entry and the line less its first two characters.
                    DecodeCase{"abcdef\r\nab\r\n\r\n", {"", "", ""}, {"cdef", "", ""}}));

TEST(MapFileRoundTrip, ANameHoldingTheSeparatorIsCutButSavesToTheSameBytes)
{
    const std::string saved = encodeMapFile({"POLY x;!;y"}, {"<area>"});
    const MapRecords opened = decodeMapFile(saved);
    EXPECT_EQ(opened.entries, Texts{"POLY x"});
    EXPECT_EQ(opened.lines, Texts{"y;!;<area>"});
    EXPECT_EQ(encodeMapFile(opened.entries, opened.lines), saved);
}

// A record comes back as it was saved exactly when its name is one the editor accepts; a name
// taken from elsewhere is made one. Random names and lines of the separator's characters and
// others find every way a name can meet the separator.
TEST(MapFileRecords, ANameSplitsItsRecordExactlyWhenTheEditorRefusesIt)
{
    std::mt19937 random(36);
    const std::string alphabet = ";!; a\xa0";
    const auto randomText = [&](int longest) {
        std::string text(std::uniform_int_distribution<int>(0, longest)(random), ' ');
        for (char& c : text)
            c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
        return text;
    };
    const auto comesBack = [](const std::string& entry, const std::string& line) {
        const MapRecords records = decodeMapFile(encodeMapFile({entry}, {line}));
        return records.entries == Texts{entry} && records.lines == Texts{line};
    };
    for (int k = 0; k < 20000; ++k) {
        const std::string name = randomText(8);
        const std::string line = randomText(6);
        SCOPED_TRACE(testing::PrintToString(name) + " " + testing::PrintToString(line));
        ASSERT_EQ(comesBack("RECT " + name, line), !nameSplitsRecord(name));
        const std::string kept = withoutRecordSeparator(name);
        ASSERT_FALSE(nameSplitsRecord(kept));
        ASSERT_TRUE(comesBack("RECT " + kept, line));
        if (!nameSplitsRecord(name)) {
            ASSERT_EQ(kept, name);
        }
    }
}

} // namespace
