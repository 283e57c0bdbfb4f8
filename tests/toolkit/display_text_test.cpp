/*
 * Checks both directions of the text display: bytes to shown characters, and an edited text back
 * to bytes. showText returns the text together with the byte offset at which each UTF-16 unit
 * starts, and editedBytes uses that result to keep the original bytes of the parts left unedited.
 * Both suites are tables of cases run through one test body each.
 */
#include "toolkit/display_text.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::string_view_literals;

struct ShowCase {
    std::string_view bytes;
    const char16_t* shown;
};

class ShownBytesText : public testing::TestWithParam<ShowCase> {};

// An offset is kept for each UTF-16 unit plus one for the end: "caf\xC3\xA9" shows 4 units, so
// there are 5 offsets and the last is 5, the byte count. Writing the unedited text back must give
// the same bytes.
TEST_P(ShownBytesText, IsUtf8WhereValidAndWindows1252ElseByteForByte)
{
    const ShowCase& c = GetParam();
    const ShownText shown = showText(c.bytes);
    EXPECT_EQ(shown.text, QString::fromUtf16(c.shown));
    EXPECT_EQ(displayText(c.bytes), shown.text);
    // Stops the test on a mismatch, as back() on an empty list would be undefined.
    ASSERT_EQ(shown.byteStarts.size(), static_cast<std::size_t>(shown.text.size()) + 1);
    EXPECT_EQ(shown.byteStarts.back(), c.bytes.size());
    EXPECT_EQ(editedBytes(c.bytes, shown, shown.text), c.bytes);
}

// Bytes outside a valid UTF-8 sequence are taken one at a time: E2 82 lacks its third byte and
// becomes U+00E2 and U+201A. A zero byte is shown as U+FFFD, and its case needs the sv suffix
// because a plain literal would end there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownBytesText,
    testing::Values(ShowCase{"caf\xE9", u"caf\u00E9"}, ShowCase{"\x80 \x9F \x81", u"\u20AC \u0178 \u0081"},
                    ShowCase{"caf\xC3\xA9", u"caf\u00E9"}, ShowCase{"a\0b"sv, u"a\uFFFDb"},
                    // An overlong form, a cut sequence and an encoded surrogate are no UTF-8.
                    ShowCase{"\xC0\xAF", u"\u00C0\u00AF"}, ShowCase{"\xE2\x82", u"\u00E2\u201A"},
                    ShowCase{"\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},
                    ShowCase{"\xF0\x9F\x98\x80!", u"\U0001F600!"}, ShowCase{"", u""},
                    ShowCase{"plain <area> text", u"plain <area> text"}, ShowCase{"\x7F\x01", u"\u007F\u0001"}));

struct EditCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::string_view bytes;
    std::function<void(QString&)> edit;
    std::string_view edited;
};

class EditedText : public testing::TestWithParam<EditCase> {};

TEST_P(EditedText, KeepsTheBytesOfWhatTheUserLeftAlone)
{
    const EditCase& c = GetParam();
    const ShownText shown = showText(c.bytes);
    QString text = shown.text;
    c.edit(text);
    EXPECT_EQ(editedBytes(c.bytes, shown, text), c.edited);
}

// Typed characters are written as UTF-8 while kept ones retain their bytes, so one result may mix
// both. In KeptBytesThatWouldJoin, removing X would leave E2 82 AC, which reads as a single euro
// sign; the three characters shown are therefore each written as UTF-8. Positions count UTF-16
// units, so the insertion after the emoji is at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditedText,
    testing::Values(
        EditCase{"Append", "caf\xE9", [](QString& t) { t += "Z"; }, "caf\xE9Z"},
        EditCase{"InsertInTheMiddle", "caf\xE9 \x80", [](QString& t) { t.insert(2, u'\u00E9'); },
                 "ca\xC3\xA9" "f\xE9 \x80"},
        EditCase{"DeleteOneCharacter", "a\x80z", [](QString& t) { t.remove(1, 1); }, "az"},
        EditCase{"DeleteTheLast", "a\x80", [](QString& t) { t.chop(1); }, "a"},
        EditCase{"ReplaceAll", "caf\xE9", [](QString& t) { t = "tea"; }, "tea"},
        EditCase{"MixedUtf8And8Bit", "\xC3\xA9t\xE9", [](QString& t) { t.insert(1, 'Z'); }, "\xC3\xA9Zt\xE9"},
        EditCase{"NextToATwoUnitCharacter", "\xF0\x9F\x98\x80\xE9", [](QString& t) { t.insert(2, 'x'); },
                 "\xF0\x9F\x98\x80x\xE9"},
        // Kept bytes that would join into another character across a deletion: what was
        // shown is written.
        EditCase{"KeptBytesThatWouldJoin", "\xE2X\x82\xAC", [](QString& t) { t.remove(1, 1); },
                 "\xC3\xA2\xE2\x80\x9A\xC2\xAC"},
        // Typed over with the same characters, nothing tells the text apart from the old one.
        EditCase{"TheSameTextTypedAgain", "caf\xE9", [](QString& t) { t = QString::fromUtf16(u"caf\u00E9"); },
                 "caf\xE9"}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

} // namespace
