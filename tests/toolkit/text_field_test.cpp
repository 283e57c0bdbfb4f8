/*
 * Checks two helpers for QLineEdit: makeSingleLineField, which governs what a paste leaves in the
 * field, and the pair showBytes and bytesIn, which carries bytes that may not be UTF-8 through an
 * editable text. The paste tests go through pasteInto and real key presses, so the cursor position
 * is tested along with the text. The byte tests edit a shown text and check that bytes not typed
 * over come back as they were.
 */
#include "tests/support/paste.h"
#include "tests/support/qt_printers.h"
#include "toolkit/text_field.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

using namespace std::literals;

namespace {

struct PasteCase {
    const char* name;
    // A view with its own length, because the Nul case has a zero byte in the middle where a plain
    // C string would end.
    std::string_view pasted;
    const char* kept;
    friend void PrintTo(const PasteCase& c, std::ostream* out) { *out << c.name; }
};

class PasteIntoSingleLineField : public testing::TestWithParam<PasteCase> {};

TEST_P(PasteIntoSingleLineField, DropsLineBreaksAndNulAndTypingGoesOnAfterThePaste)
{
    const PasteCase& c = GetParam();
    QLineEdit field;
    makeSingleLineField(&field);
    QTest::keyClicks(&field, "<>");
    // The paste goes between < and >, and the | typed next shows where the cursor was left: with
    // only line breaks pasted the result is "<|>".
    field.setCursorPosition(1);
    pasteInto(&field, c.pasted);
    QTest::keyClicks(&field, "|");
    EXPECT_EQ(field.text(), QString("<") + c.kept + "|>");
}

INSTANTIATE_TEST_SUITE_P(Pastes, PasteIntoSingleLineField,
                         testing::Values(PasteCase{"Lf", "top\nleft"sv, "topleft"},
                                         PasteCase{"Cr", "top\rleft"sv, "topleft"},
                                         PasteCase{"CrLf", "top\r\nleft"sv, "topleft"},
                                         PasteCase{"Nul", "top\0left"sv, "topleft"},
                                         PasteCase{"EndingCrLf", "top left\r\n"sv, "top left"},
                                         PasteCase{"OnlyBreaks", "\r\n\n\r"sv, ""},
                                         PasteCase{"Plain", "top left"sv, "top left"}),
                         [](const testing::TestParamInfo<PasteCase>& info) { return info.param.name; });

TEST(SingleLineField, HoldsATextLongerThanALineEditsUsualLimit)
{
    // A QLineEdit holds 32767 characters by default, so both lengths here would be cut short
    // without the helper.
    QLineEdit field;
    makeSingleLineField(&field);
    const std::string text(40000, 'u');
    pasteInto(&field, text);
    EXPECT_EQ(field.text().size(), 40000);
    field.setText(QString(50000, 'v'));
    EXPECT_EQ(field.text().size(), 50000);
}

// Latin-1 "é" and a lone UTF-8 continuation byte: neither is UTF-8.
constexpr std::string_view foreignBytes = "caf\xE9 \x80 ok"sv;

TEST(ShownBytes, AnUnchangedFieldGivesBackExactlyItsBytes)
{
    QLineEdit field;
    showBytes(&field, foreignBytes);
    // The byte E9 shows as é and 80 as the euro sign, so neither turns into a replacement
    // character.
    EXPECT_EQ(field.text(), QString::fromUtf16(u"caf\u00E9 \u20AC ok"));
    EXPECT_EQ(bytesIn(&field), foreignBytes);

    // Typed away and typed back, the text is the shown one again.
    QTest::keyClick(&field, Qt::Key_End);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, "k");
    EXPECT_EQ(bytesIn(&field), foreignBytes);
}

TEST(ShownBytes, AChangedFieldKeepsTheBytesOfWhatWasNotTypedOver)
{
    QLineEdit field;
    showBytes(&field, foreignBytes);
    QTest::keyClick(&field, Qt::Key_End);
    QTest::keyClicks(&field, "!");
    EXPECT_EQ(bytesIn(&field), "caf\xE9 \x80 ok!");
    QTest::keyClick(&field, Qt::Key_Home);
    QTest::keyClick(&field, Qt::Key_Delete);
    QTest::keyClicks(&field, QString::fromUtf16(u"\u00C7"));
    // The typed Ç is stored as UTF-8, C3 87, while the old E9 and 80 remain single bytes. The
    // literal is split because the a of "af" would otherwise be read as a further hex digit.
    EXPECT_EQ(bytesIn(&field), "\xC3\x87" "af\xE9 \x80 ok!");

    // Showing new bytes replaces the remembered ones, so nothing of the earlier text is mixed in.
    showBytes(&field, "new\xE9");
    EXPECT_EQ(bytesIn(&field), "new\xE9");
}

TEST(ShownBytes, AFieldNeverShownBytesGivesItsTextAsUtf8)
{
    QLineEdit field;
    field.setText(QString::fromUtf8("caf\u00E9"));
    EXPECT_EQ(bytesIn(&field), "caf\xC3\xA9");
}

} // namespace
