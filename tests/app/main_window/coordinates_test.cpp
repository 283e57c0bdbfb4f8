/*
 * Checks the dialog in which a selected area's coordinates are typed as text. The fixture opens a
 * picture with a rectangle and a polygon, and answerCoordinates records the text shown, types new
 * ones and presses the buttons. An accepted text must change only the coordinates of the line, as
 * a single undo step. A text that cannot be read must give a message and leave both the line and
 * the undo entry alone.
 */
#include "editor/coordinates_dialog.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"
#include "toolkit/row_list.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Texts = std::vector<std::string>;

class CoordinatesTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
        // Plain red lines let the test compare a single pixel of the drawing with an exact colour.
        drawWithSolidRedLines();
        loadWhitePicture();
        openShapes({{"RECT r", "<area shape=\"rect\" coords=\"10,10,40,40\" href=\"r.html\" target=\"\" alt=\"R\">"},
                    {"POLY p", "<area shape=\"poly\" coords=\"50,50,90,50,70,80\" href=\"\" target=\"\">"}});
    }

    // Answers the Coordinates dialog: records what it showed, types each text in turn and
    // presses OK after each; Cancel after the last when cancel is set.
    void answerCoordinates(std::vector<QString> typed, bool cancel, QString* shown)
    {
        answerNextModal(
            [typed, cancel, shown](QWidget* modal) {
                // The cast holds because the condition passed below lets only a CoordinatesDialog
                // through.
                auto* dialog = static_cast<CoordinatesDialog*>(modal);
                *shown = dialog->coords->text();
                // Accepted text closes the dialog, so when several are given, each one before the
                // last has to be one that is refused.
                for (const QString& text : typed) {
                    dialog->coords->setText(text);
                    QTest::mouseClick(dialog->okButton, Qt::LeftButton);
                }
                if (cancel)
                    QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
            },
            [](QWidget* modal) { return qobject_cast<CoordinatesDialog*>(modal) != nullptr; });
    }
};

TEST_F(CoordinatesTest, TypedCoordinatesReplaceTheSelectedAreasAsOneStepAndTheRestOfItsLineStays)
{
    form->obj->setCurrentRow(0);
    ASSERT_TRUE(form->Coordinates1->isEnabled());
    EXPECT_EQ(form->Coordinates1->shortcut(), QKeySequence("F2"));
    QString shown;
    answerCoordinates({"12,10,40,44"}, false, &shown);
    // The form has to be active and the list focused before F2 is sent, so that the key can reach
    // the menu's shortcut.
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->obj->setFocus();
    QTest::keyClick(form->obj, Qt::Key_F2);
    EXPECT_EQ(shown, "10,10,40,40");
    EXPECT_EQ(probe().lines()[0], "<area shape=\"rect\" coords=\"12,10,40,44\" href=\"r.html\" target=\"\" alt=\"R\">");
    // The new left edge runs along x = 12 from y = 10 to 44, so (12,25) lies on it; the old edge
    // stood at x = 10.
    EXPECT_EQ(displayPixel(12, 25), qRgb(255, 0, 0)) << "drawn where it now stands";
    form->Undo1->trigger();
    EXPECT_EQ(probe().lines()[0], "<area shape=\"rect\" coords=\"10,10,40,40\" href=\"r.html\" target=\"\" alt=\"R\">");
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
}

// OK with a text the drawing would stop at says what the redraw would, and keeps the dialog
// open for the text to be mended; Cancel leaves the area as it was.
TEST_F(CoordinatesTest, ATextTheDrawingCannotReadIsRefusedWithItsMessage)
{
    form->obj->setCurrentRow(1);
    const QString undoBefore = form->Undo1->text();
    QString shown;
    // The first text has a letter within a number, the second nothing between two commas. Each
    // gives its own message, which quotes the part that failed.
    answerCoordinates({"50,50,9x0,50,70,80", "50,50,90,,70,80"}, true, &shown);
    form->Coordinates1->trigger();
    EXPECT_EQ(shown, "50,50,90,50,70,80");
    EXPECT_EQ(ErrorRecorder::messages(), QStringList({"'9x0' is not a valid integer value", "'' is not a valid integer value"}));
    EXPECT_EQ(probe().lines()[1], "<area shape=\"poly\" coords=\"50,50,90,50,70,80\" href=\"\" target=\"\">");
    // The undo item's text is unchanged, so the refused texts recorded no step.
    EXPECT_EQ(form->Undo1->text(), undoBefore);
}

TEST_F(CoordinatesTest, WithoutASelectionThereIsNothingToType)
{
    // Row -1 clears the current row of the list.
    form->obj->setCurrentRow(-1);
    EXPECT_FALSE(form->Coordinates1->isEnabled());
}

} // namespace
