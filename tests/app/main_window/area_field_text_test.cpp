/*
 * Follows the text of an area's name, URL and target from the properties dialog into the shape's
 * entry and line, out to a saved map and back in. A rectangle is drawn by two clicks, and the
 * dialog is filled in and accepted on the way. One set of cases pastes line breaks and NUL
 * characters into each field, and one test pastes very long texts. entryOf and lineOf build the
 * expected strings from the same three texts.
 */
#include "editor/area_properties_dialog.h"
#include "tests/support/modal.h"
#include "tests/support/paste.h"
#include "tests/support/program_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <functional>
#include <ostream>
#include <string_view>

using namespace std::literals;

namespace {

// Name, URL and target, as the area's entry and line hold them.
using FieldTexts = std::array<std::string, 3>;

std::string entryOf(const FieldTexts& texts)
{
    return "RECT " + texts[0];
}

std::string lineOf(const FieldTexts& texts)
{
    // The coordinates are the two corners that drawRectangle clicks, (10,10) and (60,50).
    return "<area shape=\"rect\" coords=\"10,10,60,50\" href=\"" + texts[1] + "\" target=\"" + texts[2] + "\">";
}

class AreaFieldTextTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
        loadWhitePicture({100, 80});
    }

    // Draws a rectangle; the steps answer its dialog, then OK is pressed.
    void drawRectangle(const std::function<void(Tfprop&)>& steps)
    {
        Tfprop* dialog = windows->fprop.get();
        clickButton(form->btrec);
        clickPicture(10, 10);
        // Must be registered before the second click, since that click completes the rectangle and
        // brings up the dialog the steps answer.
        answerNextModal(
            [dialog, steps](QWidget*) {
                steps(*dialog);
                QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
            },
            [dialog](QWidget* modal) { return modal == dialog; });
        clickPicture(60, 50);
    }

    // Saves the map and opens it again; gives the saved file's bytes.
    std::string saveAndReopen()
    {
        const QString path = folder.filePath("shape.map");
        saveMap(path);
        // The answer to the confirmation is laid ready before the button is clicked, and the map
        // is opened again only after that.
        answerConfirm("yes");
        clickButton(form->SpeedButton6);
        openMap(path);
        return fileBytes(path).toStdString();
    }
};

struct Field {
    const char* name;
    std::size_t index;
    // Finds the line edit to paste into. A function is needed because the target is a combo box,
    // whose line edit has to be asked for.
    QLineEdit* (*of)(Tfprop& prop);
    friend void PrintTo(const Field& f, std::ostream* out) { *out << f.name; }
};

struct Paste {
    const char* name;
    // A view knows its length, so "top\0left"sv keeps all 8 characters; a plain C string would end
    // after "top".
    std::string_view pasted;
    const char* kept;
    friend void PrintTo(const Paste& p, std::ostream* out) { *out << p.name; }
};

class PastedFieldText : public AreaFieldTextTest, public testing::WithParamInterface<std::tuple<Field, Paste>> {};

TEST_P(PastedFieldText, LosesLineBreaksAndNulAndTheShapeStaysOneRecord)
{
    const auto& [field, c] = GetParam();
    FieldTexts expected = {"door", "http://x.test/", "frame"};
    // Only the field under test differs from the preset texts. This shows that the paste leaves
    // the other two alone.
    expected[field.index] = c.kept;
    drawRectangle([&](Tfprop& prop) {
        prop.nam->setText("door");
        prop.URL->setText("http://x.test/");
        prop.target->setEditText("frame");
        // With everything selected the paste replaces the preset text instead of being added to
        // it.
        field.of(prop)->selectAll();
        pasteInto(field.of(prop), c.pasted);
    });
    const std::vector<std::string> entries{entryOf(expected)};
    const std::vector<std::string> lines{lineOf(expected)};
    EXPECT_EQ(probe().entries(), entries);
    EXPECT_EQ(probe().lines(), lines);
    // A record is the entry, ";!;", the line and one CR LF. A line break kept in a field would cut
    // the record in two when the map is read again.
    EXPECT_EQ(saveAndReopen(), entries.front() + ";!;" + lines.front() + "\r\n");
    EXPECT_EQ(probe().entries(), entries);
    EXPECT_EQ(probe().lines(), lines);
}

INSTANTIATE_TEST_SUITE_P(
    Pastes, PastedFieldText,
    testing::Combine(testing::Values(Field{"Name", 0, [](Tfprop& prop) { return prop.nam; }},
                                     Field{"Url", 1, [](Tfprop& prop) { return prop.URL; }},
                                     Field{"Target", 2, [](Tfprop& prop) { return prop.target->lineEdit(); }}),
                     testing::Values(Paste{"Lf", "top\nleft"sv, "topleft"}, Paste{"Cr", "top\rleft"sv, "topleft"},
                                     Paste{"CrLf", "top\r\nleft"sv, "topleft"},
                                     Paste{"Nul", "top\0left"sv, "topleft"},
                                     Paste{"EndingCrLf", "top left\r\n"sv, "top left"})),
    [](const testing::TestParamInfo<PastedFieldText::ParamType>& info) {
        // Joins both names: the field "Url" with the paste "CrLf" becomes "UrlCrLf". Three fields
        // and five pastes make 15 cases.
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

TEST_F(AreaFieldTextTest, FortyThousandCharactersInEveryFieldComeBackWhole)
{
    const FieldTexts texts = {std::string(40000, 'n'), "http://x.test/" + std::string(40000 - 14, 'u'),
                              std::string(40000, 't')};
    drawRectangle([&](Tfprop& prop) {
        pasteInto(prop.nam, texts[0]);
        pasteInto(prop.URL, texts[1]);
        pasteInto(prop.target->lineEdit(), texts[2]);
    });
    // The expected size adds 3 for ";!;" and 2 for the closing CR LF to the entry and the line.
    const std::string saved = saveAndReopen();
    // Sizes first: a failure should not print the texts.
    EXPECT_EQ(saved.size(), entryOf(texts).size() + 3 + lineOf(texts).size() + 2);
    // Stops the test here if the shape is missing, since at(0) on an empty vector throws.
    ASSERT_EQ(shapeCount(), 1);
    EXPECT_EQ(probe().entries().at(0).size(), entryOf(texts).size());
    EXPECT_EQ(probe().lines().at(0).size(), lineOf(texts).size());
    // Compared inside EXPECT_TRUE so that a failure prints only the expression and not 40000
    // characters.
    EXPECT_TRUE(probe().entries().at(0) == entryOf(texts));
    EXPECT_TRUE(probe().lines().at(0) == lineOf(texts));
}

} // namespace
