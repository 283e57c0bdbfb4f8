/*
 * Drives the main window's shape list through its buttons, keys and undo action, and checks the
 * results against the program's own data. Tests usually open a map of entry and line pairs, select
 * a row, set up the answer to the coming dialog and then click. The checks read the entries and
 * lines through probe(), and in places compare them with what the list and the code view show. An
 * entry and its line share one index, so edits, deletes and undo must keep the two in step.
 */
#include "editor/area_properties_dialog.h"
#include "editor/picture_view.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"
#include "toolkit/row_list.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

class ShapeCommandsTest : public ProgramTest {
protected:
    // GoogleTest makes a new fixture for each test and each parameter case, so every one begins
    // with a newly started program and nothing selected by an earlier test.
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
    }

    // Selects the row first, because the edit button does nothing without a selection. The
    // dialog's answer is set up before the click that opens it. With ok false the values are typed
    // but the dialog is cancelled; shown, if given, receives what the fields held.
    void editWith(int row, const Properties& typed, bool ok = true, Properties* shown = nullptr)
    {
        form->obj->setCurrentRow(row);
        answerProperties(typed, ok, shown);
        clickButton(form->btedit);
    }
};

struct EditCase {
    const char* entry;
    const char* line;
    // Serves twice: these are the values the dialog must show when it opens, and the same values
    // are confirmed, so any difference between line and newLine comes from rebuilding alone.
    AreaProperties preset;
    const char* newEntry;
    const char* newLine;
    // GoogleTest finds this by argument-dependent lookup and names a failing case by its line
    // instead of dumping the raw bytes of the struct.
    friend void PrintTo(const EditCase& c, std::ostream* out) { *out << c.line; }
};

class EditCommand : public ShapeCommandsTest, public testing::WithParamInterface<EditCase> {};

TEST_P(EditCommand, PresetsTheFieldsAndRebuildsTheLine)
{
    const EditCase& c = GetParam();
    openShapes({{c.entry, c.line}});
    Properties shown;
    editWith(0, c.preset, true, &shown);
    EXPECT_EQ(shown.name, c.preset.name);
    EXPECT_EQ(shown.url, c.preset.url);
    EXPECT_EQ(shown.target, c.preset.target);
    EXPECT_EQ(probe().entries().at(0), c.newEntry);
    EXPECT_EQ(probe().lines().at(0), c.newLine);
    // Confirming counts as a change even where the line comes out identical, as in the first two
    // cases.
    EXPECT_TRUE(probe().unsavedChanges());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditCommand,
    testing::Values(
        // Confirmed unchanged, a tool's shape stays exactly as it was.
        EditCase{"POLY front door", "<area shape=\"poly\" coords=\"1,2,3,4\" href=\"u\" target=\"_SELF\">",
                 {"front door", "u", "_SELF"}, "POLY front door",
                 "<area shape=\"poly\" coords=\"1,2,3,4\" href=\"u\" target=\"_SELF\">"},
        // A further attribute stays.
        EditCase{"RECT r", "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"u\" target=\"t\" alt=\"a\">", {"r", "u", "t"},
                 "RECT r", "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"u\" target=\"t\" alt=\"a\">"},
        // A quote in the URL cuts the URL; the target is still found.
        EditCase{"CIRC c", "<area shape=\"circ\" coords=\"5,5,3\" href=\"a\"b\" target=\"t\">", {"c", "a", "t"}, "CIRC c",
                 "<area shape=\"circ\" coords=\"5,5,3\" href=\"a\" target=\"t\">"},
        // An upper-case first marker gives an empty shape and an entry that starts with a blank.
        EditCase{"POLY p", "<AREA SHAPE=\"poly\" coords=\"1,2\" href=\"u\" target=\"t\">", {"p", "u", "t"}, " p",
                 "<area shape=\"\" coords=\"1,2\" href=\"u\" target=\"t\">"},
        // An entry without a blank is all name; a lower-case shape becomes the kind word.
        EditCase{"odd", "<area shape=\"circ\" coords=\"1,1,1\" href=\"\" target=\"\">", {"odd", "", ""}, "CIRC odd",
                 "<area shape=\"circ\" coords=\"1,1,1\" href=\"\" target=\"\">"}));

TEST_F(ShapeCommandsTest, EditWritesWhatWasTypedAndCancelChangesNothingButTheFields)
{
    openShapes({
        {"RECT a", "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"u\" target=\"t\">"},
        {"POLY b", "<area shape=\"poly\" coords=\"9,9\" href=\"v\" target=\"w\">"},
    });
    // The blanks typed around the name are kept. The kind word, one blank and " new name " give
    // "RECT  new name ", with two blanks in the middle.
    editWith(0, {" new name ", "http://q?a=1&b=\"2\"", "_BLANK"});
    EXPECT_EQ(probe().entries().at(0), "RECT  new name ");
    EXPECT_EQ(probe().lines().at(0),
              "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"http://q?a=1&b=\"2\"\" target=\"_BLANK\">");

    // Saving clears the unsaved state left by the first edit; otherwise the check after the
    // cancelled edit could not tell whether cancelling had set it.
    saveMap(folder.filePath("saved.map"));
    editWith(1, {"ignored", "ignored", "ignored"}, false);
    EXPECT_EQ(probe().lines().at(1), "<area shape=\"poly\" coords=\"9,9\" href=\"v\" target=\"w\">");
    EXPECT_FALSE(probe().unsavedChanges());
    // The dialog object outlives its closing, so its field still holds the text typed before the
    // cancel.
    EXPECT_EQ(windows->fprop->nam->text(), "ignored");
}

// An area read from a page keeps the attributes the editor does not set, byte for byte; a line
// cut off after its target ends as a new one does.
TEST_F(ShapeCommandsTest, EditKeepsWhatFollowsTheTarget)
{
    // The lone byte E9 is not valid UTF-8, so a line passed through UTF-8 text on its way would
    // not come back the same.
    openShapes({
        {"RECT a", "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"u\" target=\"t\" alt='Caf\xE9 &amp;' data-x=1 >"},
        {"RECT b", "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"u\" target=\"t\" alt=\"cut"},
        {"RECT c", "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"u\" target=\"t"},
    });
    editWith(0, {"a", "v", "_top"});
    EXPECT_EQ(probe().lines().at(0),
              "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"v\" target=\"_top\" alt='Caf\xE9 &amp;' data-x=1 >");
    // The alt value never closes and the line has no final bracket, so that tail is dropped whole
    // and the line ends right after the target.
    editWith(1, {"b", "v", "_top"});
    EXPECT_EQ(probe().lines().at(1), "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"v\" target=\"_top\">");
    editWith(2, {"c", "v", "_top"});
    EXPECT_EQ(probe().lines().at(2), "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"v\" target=\"_top\">");
}

// No answer is set up for either click, since neither button is expected to open a dialog here.
TEST_F(ShapeCommandsTest, EditAndDeleteWithoutASelectionDoNothing)
{
    openShapes({{"RECT a", "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"u\" target=\"t\">"}});
    clickButton(form->btedit);
    clickButton(form->SpeedButton5);
    EXPECT_EQ(shapeCount(), 1);
    EXPECT_FALSE(probe().unsavedChanges());
}

TEST_F(ShapeCommandsTest, DeleteAsksAndOnYesRemovesTheSelectedPair)
{
    openShapes({
        {"RECT a", "line a"},
        {"RECT b", "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"\" target=\"\">"},
    });
    form->obj->setCurrentRow(0);
    // The first line cannot be drawn, so the opened map stays unsaved; No leaves it so.
    const bool unsaved = probe().unsavedChanges();
    QString question;
    answerConfirm("no", &question);
    clickButton(form->SpeedButton5);
    EXPECT_EQ(question, "Do you wish to delete the selected Area Map shape?");
    EXPECT_EQ(shapeCount(), 2);
    EXPECT_EQ(probe().unsavedChanges(), unsaved);

    answerConfirm("yes");
    clickButton(form->SpeedButton5);
    // Entry and line of row 0 go together, leaving the second pair as the only row. The selection
    // does not pass on to it but becomes -1.
    EXPECT_EQ(probe().entries(), std::vector<std::string>{"RECT b"});
    EXPECT_EQ(codeViewText(), "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"\" target=\"\">");
    EXPECT_EQ(probe().selectedShape(), -1);
    EXPECT_TRUE(probe().unsavedChanges());
}

// The code view shows one line per shape whichever shape goes, and again after Undo.
TEST_F(ShapeCommandsTest, TheListAndTheCodeViewKeepARowPerShapeThroughDeletesAndUndo)
{
    // The third shape has an empty line on purpose: it must still take up a row of its own in the
    // code view.
    openShapes({{"RECT a", "line a"}, {"RECT b", "line b"}, {"RECT c", ""}, {"RECT d", "line d"}});
    // Reads everything afresh on each call. Comparing rows with entries also tells one empty line
    // from no lines at all, as both join to an empty text.
    const auto codeShown = [&] {
        QStringList lines;
        for (const std::string& line : probe().lines())
            lines << QString::fromStdString(line);
        QStringList rows;
        for (int row = 0; row < form->obj->count(); ++row)
            rows << form->obj->rowText(row);
        QStringList entries;
        for (const std::string& entry : probe().entries())
            entries << QString::fromStdString(entry);
        return codeViewText() == lines.join('\n') && rows == entries;
    };
    // Row numbers apply to the list as it stands at that moment: 3 removes d, 1 removes b, the
    // first 0 removes a and the second removes c.
    for (const int row : {3, 1, 0, 0}) {
        form->obj->setCurrentRow(row);
        answerConfirm("yes");
        clickButton(form->SpeedButton5);
        EXPECT_TRUE(codeShown()) << "after deleting row " << row << ": " << codeViewText().toStdString();
    }
    EXPECT_EQ(shapeCount(), 0);
    EXPECT_EQ(codeViewText(), "");
    // Each trigger takes back one delete, so four of them bring back all four shapes in their
    // first order.
    for (int step = 0; step < 4; ++step) {
        form->Undo1->trigger();
        EXPECT_TRUE(codeShown()) << "after undo " << step << ": " << codeViewText().toStdString();
    }
    EXPECT_EQ(probe().lines(), (std::vector<std::string>{"line a", "line b", "", "line d"}));
}

TEST_F(ShapeCommandsTest, KeysInALongListMoveTheSelectionAndEachRowIsNamedByItsEntry)
{
    loadWhitePicture({400, 300});
    std::vector<std::pair<std::string, std::string>> records;
    for (int i = 0; i < 3000; ++i) {
        // Spreads the corners over the picture, 390 to a row and 30 pixels between rows. Shape
        // 2999 gets "269,210", still inside 400 by 300.
        const std::string corner = std::to_string(i % 390) + "," + std::to_string(i / 390 * 30);
        records.push_back({"RECT area " + std::to_string(i),
                           "<area shape=\"rect\" coords=\"" + corner + "," + corner + "\" href=\"\" target=\"\">"});
    }
    openShapes(records);
    ASSERT_EQ(form->obj->count(), 3000);
    form->obj->setFocus();
    form->obj->setCurrentRow(0);

    struct Step {
        Qt::Key key;
        int row;
    };
    // Each key starts from the row the one before it left, so the order matters. Up on row 0 stays
    // there. How far a page reaches is not fixed, so -1 only asks for a row beyond 1.
    for (const Step step : {Step{Qt::Key_End, 2999}, Step{Qt::Key_Up, 2998}, Step{Qt::Key_Home, 0},
                            Step{Qt::Key_Up, 0}, Step{Qt::Key_Down, 1}, Step{Qt::Key_PageDown, -1}}) {
        QTest::keyClick(form->obj, step.key);
        const int selected = probe().selectedShape();
        if (step.row >= 0)
            EXPECT_EQ(selected, step.row) << step.key;
        else
            EXPECT_GT(selected, 1) << "a page down";
        EXPECT_EQ(form->obj->currentRow(), selected);
        EXPECT_EQ(form->obj->rowText(selected), "RECT area " + QString::number(selected));
    }

    // Looks at the list as assistive technology does. The last row must be reachable and carry its
    // entry as its name, even in a list this long. The pointers are asserted because the next
    // lines use them.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form->obj);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->tableInterface(), nullptr);
    EXPECT_EQ(list->tableInterface()->rowCount(), 3000);
    QAccessibleInterface* row = list->tableInterface()->cellAt(2999, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(QAccessible::Name), "RECT area 2999");
}

TEST_F(ShapeCommandsTest, DeleteEndsMoveModeButClearLeavesIt)
{
    loadWhitePicture({50, 50});
    openShapes({
        {"RECT a", "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"\" target=\"\">"},
        {"RECT b", "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"\" target=\"\">"},
    });
    form->obj->setCurrentRow(0);
    clickButton(form->btmove);
    // Stops here if move mode never began, since the button being up after the delete would then
    // prove nothing.
    ASSERT_TRUE(form->btmove->isChecked());
    answerConfirm("yes");
    clickButton(form->SpeedButton5);
    EXPECT_FALSE(form->btmove->isChecked());
    EXPECT_EQ(form->pic->cursor().shape(), Qt::ArrowCursor);

    // Deleting cleared the selection, so the remaining shape, now row 0, is selected before move
    // mode is entered again.
    form->obj->setCurrentRow(0);
    clickButton(form->btmove);
    answerConfirm("yes");
    clickButton(form->SpeedButton6);
    EXPECT_EQ(shapeCount(), 0);
    EXPECT_TRUE(form->btmove->isChecked());
    EXPECT_EQ(form->pic->cursor().shape(), Qt::SizeAllCursor);
}

TEST_F(ShapeCommandsTest, ClearAsksEvenWithNoShapes)
{
    QString question;
    answerConfirm("no", &question);
    clickButton(form->SpeedButton6);
    EXPECT_EQ(question, "Do you wish to clear the Area Map Shapes?");
    EXPECT_FALSE(probe().unsavedChanges());

    // Yes marks the map as changed even though there was no shape to remove.
    answerConfirm("yes");
    clickButton(form->SpeedButton6);
    EXPECT_TRUE(probe().unsavedChanges());

    openShapes({{"RECT a", "x"}});
    // Closing the box without choosing a button counts as No, so the shape stays.
    closeConfirm();
    clickButton(form->SpeedButton6);
    EXPECT_EQ(shapeCount(), 1);
}

} // namespace
