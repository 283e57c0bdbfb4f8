/*
 * Checks that readLines splits bytes at any of three line endings and that writeLinesCrLf joins
 * lines with CR LF. Together they give a file back byte for byte only when each of its lines, the
 * last included, ends in CR LF.
 */
#include "toolkit/text_lines.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

struct LinesCase {
    std::string bytes;
    Lines lines;
    friend void PrintTo(const LinesCase& c, std::ostream* out) { *out << testing::PrintToString(c.bytes); }
};

class LineReading : public testing::TestWithParam<LinesCase> {};

TEST_P(LineReading, EndsLinesAtCrLfLfAndCr)
{
    EXPECT_EQ(readLines(GetParam().bytes), GetParam().lines);
}

// A break ends a line and does not open another, so "a\r\n" is one line and empty input is none.
// LF followed by CR is two breaks, with an empty line between them.
INSTANTIATE_TEST_SUITE_P(Cases, LineReading,
                         testing::Values(LinesCase{"", {}}, LinesCase{"a", {"a"}}, LinesCase{"a\r\n", {"a"}},
                                         LinesCase{"a\r\nb\r\n", {"a", "b"}}, LinesCase{"a\nb", {"a", "b"}},
                                         LinesCase{"a\rb\r", {"a", "b"}}, LinesCase{"a\r\rb", {"a", "", "b"}},
                                         LinesCase{"\r\n", {""}}, LinesCase{"\n\n", {"", ""}},
                                         LinesCase{"a\n\rb", {"a", "", "b"}},
                                         LinesCase{std::string("x\0y\n", 4), {std::string("x\0y", 3)}}));

TEST(LineWriting, PutsCrLfAfterEveryLine)
{
    EXPECT_EQ(writeLinesCrLf({}), "");
    EXPECT_EQ(writeLinesCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(LineWriting, GivesBackTheBytesOfAFileWithCrLfLines)
{
    // The lone E9 is not valid UTF-8, which shows that lines are handled as bytes and not decoded.
    const std::string file = "POLY \xC3\xA9t\xE9;!;<area>\r\n\r\nRECT x;!;y\r\n";
    EXPECT_EQ(writeLinesCrLf(readLines(file)), file);
}

} // namespace
