/*
 * Pins the exact results and error messages of small text and number helpers. Failures are
 * compared through errorOf, which gives the message as text, so a change of wording breaks these
 * tests too. Most cases sit on an edge: the ends of the 32-bit range, an index just past a list, a
 * position just past a text.
 */
#include "tests/support/error_of.h"
#include "toolkit/text_rules.h"

#include <gtest/gtest.h>

namespace {

struct IntegerCase {
    const char* text;
    bool valid;
    // Compared only when valid is true; the refused cases just hold 0.
    std::int32_t value;
    friend void PrintTo(const IntegerCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }
};

class IntegerReading : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerReading, FollowsTheStrictDecimalRule)
{
    const IntegerCase c = GetParam();
    if (c.valid)
        EXPECT_EQ(strToInt(c.text), c.value);
    else
        EXPECT_EQ(errorOf([&] { strToInt(c.text); }), "'" + std::string(c.text) + "' is not a valid integer value");
}

// Spaces in front are accepted, but a tab in front or a space behind is not. The smallest value is
// written as -2147483647 - 1 because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(Cases, IntegerReading,
                         testing::Values(IntegerCase{"0", true, 0}, IntegerCase{"42", true, 42},
                                         IntegerCase{"-17", true, -17}, IntegerCase{"+5", true, 5},
                                         IntegerCase{"   20", true, 20}, IntegerCase{"007", true, 7},
                                         IntegerCase{"2147483647", true, 2147483647},
                                         IntegerCase{"-2147483648", true, -2147483647 - 1},
                                         IntegerCase{"2147483648", false, 0}, IntegerCase{"-2147483649", false, 0},
                                         IntegerCase{"", false, 0}, IntegerCase{"   ", false, 0},
                                         IntegerCase{"-", false, 0}, IntegerCase{"20 ", false, 0},
                                         IntegerCase{"\t20", false, 0}, IntegerCase{"1e3", false, 0},
                                         IntegerCase{"0x10", false, 0}, IntegerCase{"$10", false, 0},
                                         IntegerCase{"- 1", false, 0}, IntegerCase{"99999999999999999999", false, 0}));

TEST(DecimalWriting, HasNoLeadingZerosAndAMinusWhenNegative)
{
    EXPECT_EQ(intToStr(0), "0");
    EXPECT_EQ(intToStr(-35), "-35");
    EXPECT_EQ(intToStr(2147483647), "2147483647");
    EXPECT_EQ(intToStr(-2147483648LL), "-2147483648");
}

TEST(CoordinateArithmetic, FailsOutsideThirtyTwoBits)
{
    EXPECT_EQ(checkedSub(10, -5), 15);
    EXPECT_EQ(checkedAdd(2147483640, 7), 2147483647);
    // The sum would be 2147483648, one more than the largest 32-bit value; with 7 above it just
    // fits.
    EXPECT_EQ(errorOf([] { checkedAdd(2147483640, 8); }), "Integer overflow");
    EXPECT_EQ(errorOf([] { checkedSub(-2147483647 - 1, 1); }), "Integer overflow");
    // The smallest value has no positive counterpart: 0 minus -2147483648 would be 2147483648.
    EXPECT_EQ(errorOf([] { checkedSub(0, -2147483647 - 1); }), "Integer overflow");
}

TEST(ListAccess, NamesTheIndexAskedFor)
{
    const std::vector<int> list{1, 2};
    EXPECT_EQ(listAt(list, 1), 2);
    // Indexes count from 0, so 2 is the first one past a list of two.
    EXPECT_EQ(errorOf([&] { listAt(list, 2); }), "List index out of bounds (2)");
}

TEST(UpperCasing, ChangesOnlyAsciiLetters)
{
    EXPECT_EQ(upperCaseAscii("poly"), "POLY");
    // The underscore lies between Z and a in ASCII and the brace comes right after z, so a range
    // check that is off by one would alter them.
    EXPECT_EQ(upperCaseAscii("a1_z{\xE9\xFF}"), "A1_Z{\xE9\xFF}");
}

TEST(Positions, CountFromOneAndGiveZeroWhenAbsent)
{
    EXPECT_EQ(pos("b", "abcb"), 2u);
    EXPECT_EQ(pos("x", "abc"), 0u);
    EXPECT_EQ(pos("A", "abc"), 0u);
    // The third argument is a length: two characters from position 3 are c and d.
    EXPECT_EQ(copyFrom("abcdef", 3, 2), "cd");
    // Position 0 is taken as the start of the text, and a start past the end gives an empty text.
    EXPECT_EQ(copyFrom("abc", 0), "abc");
    EXPECT_EQ(copyFrom("abc", 4), "");
}

} // namespace
