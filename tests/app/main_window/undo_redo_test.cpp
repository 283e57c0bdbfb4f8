/*
 * Drives undo and redo through the running window by menu actions, keys, drags, opened maps and a
 * long random walk. The tests compare what the lists show with snapshots taken earlier, and use
 * the question asked on closing to learn whether the program counts its state as saved. The walk
 * keeps a model of the history beside the program's own: a snapshot per state, the current index
 * and the saved index. Answers to dialogs are queued just before the action that opens them.
 */
#include "editor/picture_view.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"
#include "toolkit/row_list.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include <random>

namespace {

using Texts = std::vector<std::string>;

// A snapshot of both lists. The defaulted comparison covers the two together, so a step that
// restores the entries but not the area lines still counts as different.
struct Shapes {
    Texts entries;
    Texts lines;
    bool operator==(const Shapes&) const = default;
};

class UndoRedoTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
        // Kept so that the random walk can load the same picture again over existing shapes.
        picturePath = loadWhitePicture();
    }

    Shapes shown() const { return {probe().entries(), probe().lines()}; }

    // Whether closing now asks to save; the question is answered with its close box, which
    // keeps the program open.
    bool closingAsks()
    {
        QString question;
        closeConfirm(&question);
        // Puts the question without closing the window, so a test can ask repeatedly and carry on.
        const bool mayEnd = form->commitSessionData(true);
        // If nothing was asked, the queued answer is still waiting and would be given to the next
        // dialog, so it is dropped here.
        forgetWaitingAnswers();
        // The two signs must agree: with no question the session may end, and a question closed by
        // its box holds it back.
        EXPECT_EQ(mayEnd, question.isEmpty());
        return !question.isEmpty();
    }

    void deleteShape(int row)
    {
        form->obj->setCurrentRow(row);
        answerConfirm("yes");
        clickButton(form->SpeedButton5);
    }

    // The second click completes the rectangle and opens the dialog, hence the answer between the
    // clicks. The second corner may lie left of or above the first, as it does in the random walk.
    void drawRectangle(int x1, int y1, int x2, int y2, const char* name)
    {
        clickButton(form->btrec);
        clickPicture(x1, y1);
        answerProperties({name, "", ""});
        clickPicture(x2, y2);
    }

    QString picturePath;
};

TEST_F(UndoRedoTest, TheEditMenuSaysWhatItTakesBackAndOffersOnlyWhatItCan)
{
    QStringList menus;
    for (QAction* menu : form->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&View", "&Help"}));
    EXPECT_EQ(form->Edit1->actions().mid(0, 2), QList<QAction*>({form->Undo1, form->Redo1}));
    const auto expectActions = [this](const char* undo, bool canUndo, const char* redo, bool canRedo) {
        EXPECT_EQ(form->Undo1->text(), undo);
        EXPECT_EQ(form->Undo1->isEnabled(), canUndo);
        EXPECT_EQ(form->Redo1->text(), redo);
        EXPECT_EQ(form->Redo1->isEnabled(), canRedo);
    };
    expectActions("&Undo", false, "&Redo", false);

    drawRectangle(10, 10, 40, 40, "a");
    // Saving after the first of two steps puts the saved state in the middle: the deletion leaves
    // it forwards and the second undo leaves it backwards, and both must make closing ask.
    saveMap(folder.filePath("saved.map"));
    deleteShape(0);
    expectActions("&Undo Delete", true, "&Redo", false);
    EXPECT_TRUE(closingAsks());

    form->Undo1->trigger();
    expectActions("&Undo Draw Rectangle", true, "&Redo Delete", true);
    EXPECT_EQ(probe().entries(), Texts{"RECT a"});
    // Back at the saved state nothing is unsaved.
    EXPECT_FALSE(closingAsks());

    form->Undo1->trigger();
    expectActions("&Undo", false, "&Redo Draw Rectangle", true);
    EXPECT_TRUE(closingAsks());
}

TEST_F(UndoRedoTest, TheKeysTakeStepsBackAndForward)
{
    EXPECT_EQ(form->Undo1->shortcuts(), QList<QKeySequence>({QKeySequence("Ctrl+Z")}));
    EXPECT_EQ(form->Redo1->shortcuts(), QList<QKeySequence>({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
    drawRectangle(10, 10, 40, 40, "a");
    drawRectangle(50, 50, 90, 90, "b");
    // Shortcuts reach only the active window, so the test waits for activation before it sends
    // keys.
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->obj->setFocus();
    QTest::keyClick(form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(probe().entries(), Texts{"RECT a"});
    QTest::keyClick(form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(probe().entries().empty());
    QTest::keyClick(form, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(probe().entries(), Texts{"RECT a"});
    QTest::keyClick(form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(probe().entries(), (Texts{"RECT a", "RECT b"}));
}

TEST_F(UndoRedoTest, AWholeDragIsOneStepAndTheOutlineFollowsTheUndo)
{
    drawWithSolidRedLines();
    drawRectangle(10, 10, 40, 40, "a");
    form->obj->setCurrentRow(0);
    clickButton(form->btmove);
    pressPicture(60, 60);
    // Twenty moves of one pixel carry x from 10..40 to 30..60. A single undo must take back all
    // twenty. The press at (60,60) is outside the rectangle: the selected row decides what moves.
    for (int x = 61; x <= 80; ++x)
        movePicture(x, 60);
    releasePicture(80, 60);
    EXPECT_EQ(probe().lines().at(0), "<area shape=\"rect\" coords=\"30,10,60,40\" href=\"\" target=\"\">");
    EXPECT_EQ(form->Undo1->text(), "&Undo Move Shape");
    // After the move x = 60 is the right edge, so this pixel is red; after the undo it is white
    // again and the left edge at x = 10 is red.
    EXPECT_EQ(displayPixel(60, 25), 0xFFFF0000);

    form->Undo1->trigger();
    EXPECT_EQ(probe().lines().at(0), "<area shape=\"rect\" coords=\"10,10,40,40\" href=\"\" target=\"\">");
    EXPECT_EQ(codeViewText().toStdString(), probe().lines().at(0));
    EXPECT_EQ(displayPixel(60, 25), 0xFFFFFFFF);
    EXPECT_EQ(displayPixel(10, 25), 0xFFFF0000);
    // A click in move mode right after it moves nothing and keeps the step to redo.
    clickPicture(70, 70);
    // A new step would discard the undone move, so redo staying enabled shows that the click added
    // none.
    EXPECT_TRUE(form->Redo1->isEnabled());
}

TEST_F(UndoRedoTest, OpenMapOverUnsavedShapesCanBeTakenBack)
{
    drawRectangle(10, 10, 40, 40, "mine");
    const Shapes drawn = shown();
    openMap(writeBytes("other.map", "POLY other;!;<area shape=\"poly\" coords=\"1,1,5,5\" href=\"\" target=\"\">\r\n"));
    EXPECT_EQ(probe().entries(), Texts{"POLY other"});
    // An opened map counts as saved, though opening it is also a step that can be undone. Undoing
    // it brings back shapes that were never saved, so closing asks again.
    EXPECT_FALSE(closingAsks());
    EXPECT_EQ(form->Undo1->text(), "&Undo Open Map");
    form->Undo1->trigger();
    EXPECT_EQ(shown(), drawn);
    EXPECT_TRUE(closingAsks());
}

// A seeded walk of every kind of change, with saves, undos and redos among them: after every
// step the lists are those of the step the history stands at, and closing asks exactly when
// that step is not the one saved. Undoing everything gives the start back, redoing everything
// the end.
TEST_F(UndoRedoTest, ARandomWalkOfChangesUndoesAndRedoesByteForByte)
{
    // The snapshots compare exact text, so spellings such as the radius "+9" and the bytes above
    // 127 must come back unchanged.
    const QString mapA = writeBytes("a.map", "POLY p q;!;<area shape=\"poly\" coords=\"5,5,60,8,30,70\" href=\"u\" target=\"t\">\r\n"
                                             "circ odd;!;<area shape=\"circ\" coords=\"90,90,+9\" href=\"\" target=\"\">\r\n");
    const QString mapB = writeBytes("b.map", "RECT caf\xE9;!;<area shape=\"rect\" coords=\"120,20,150,60\" href=\"x\xE9\" target=\"\">\r\n");
    const QString page = writeBytes("page.html", "<map name=m><area shape=rect coords=10,100,50,140 href=a.html alt=Door>"
                                                 "<area shape=circle coords=150,100,20 alt=Sun></map>");
    // The fixed seed makes a failing walk repeatable with the same build. The standard leaves the
    // distribution's algorithm open, so another standard library may take a different walk.
    std::mt19937 random(20261216);
    const auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    // Holds the starting state too, so its size is one more than the number of steps, and
    // history[index] is what the lists should show now.
    std::vector<Shapes> history{shown()};
    std::size_t index = 0;
    // The starting state counts as saved; -1 means that no state in the history is the saved one.
    std::ptrdiff_t savedAt = 0;
    // A new step drops the steps that were undone; a save among them can never be reached again.
    const auto stepDone = [&](const char* text) {
        // Must run before the index moves. With states 0 to 5, the save at 4 and the index undone
        // to 2, a new step sets savedAt to -1, cuts the history to three states and appends the
        // new one at index 3.
        if (savedAt > static_cast<std::ptrdiff_t>(index))
            savedAt = -1;
        history.resize(index + 1);
        history.push_back(shown());
        ++index;
        EXPECT_EQ(form->Undo1->text(), QString("&Undo ") + text);
    };

    // Stops at the first failure, since the model and the program would then disagree at every
    // later step.
    for (int step = 0; step < 240 && !HasFailure(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int count = shapeCount();
        const int x = number(5, 150);
        const int y = number(5, 100);
        switch (number(0, 13)) {
        case 0:
            clickButton(form->btpoly);
            clickPicture(x, y);
            clickPicture(x + 30, y + 5);
            clickPicture(x + 10, y + 40);
            answerProperties({"poly " + QString::number(step), "p.html", "_TOP"});
            clickButton(form->btnone);
            stepDone("Draw Polygon");
            break;
        case 1:
            drawRectangle(x, y, x + number(-40, 40), y + number(-40, 40), "box");
            stepDone("Draw Rectangle");
            break;
        case 2:
            clickButton(form->btcir);
            pressPicture(x, y);
            movePicture(x + number(1, 30), y);
            answerProperties({"round", "", ""});
            releasePicture(x, y);
            stepDone("Draw Circle");
            break;
        case 3:
            // Without a shape the range below would be 0 to -1, which the distribution does not
            // allow. The continue also skips the checks after the switch, as nothing changed.
            if (count == 0)
                continue;
            form->obj->setCurrentRow(number(0, count - 1));
            answerProperties({"edited " + QString::number(step), "e.html", ""});
            clickButton(form->btedit);
            stepDone("Edit");
            break;
        case 4:
            if (count == 0)
                continue;
            deleteShape(number(0, count - 1));
            stepDone("Delete");
            break;
        // Has no check for shapes: clearing an empty list is expected to add a step as well.
        case 5:
            answerConfirm("yes");
            clickButton(form->SpeedButton6);
            stepDone("Clear Area Map");
            break;
        case 6: {
            if (count == 0)
                continue;
            form->obj->setCurrentRow(number(0, count - 1));
            clickButton(form->btmove);
            pressPicture(100, 75);
            // The vertical travel is at least 1, so the drag always moves the shape and a step is
            // certain even when the horizontal part is 0.
            movePicture(100 + number(-20, 20), 75 + number(1, 20));
            releasePicture(0, 0);
            clickButton(form->btmove);
            stepDone("Move Shape");
            break;
        }
        case 7:
            openMap(number(0, 1) ? mapA : mapB);
            stepDone("Open Map");
            // Set after stepDone, which has moved the index to the opened map's state.
            savedAt = static_cast<std::ptrdiff_t>(index);
            break;
        case 8:
            answerNextFileDialog([page](QFileDialog* dialog) { chooseFile(dialog, page); });
            // The filter reserves this answer for a message box, so the file dialog that comes
            // first does not use it up.
            answerNextModal([](QWidget* box) { static_cast<QMessageBox*>(box)->accept(); },
                            [](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; });
            form->ImportHtmlMap1->trigger();
            stepDone("Import HTML Map");
            break;
        case 9:
            if (count == 0)
                continue;
            // Loading a picture over shapes asks first and then clears them, which the history
            // records under the same name as the clear button.
            answerConfirm("yes");
            loadImage(picturePath);
            stepDone("Clear Area Map");
            break;
        case 10:
            // Save Map is offered only while there are shapes.
            if (count == 0)
                continue;
            saveMap(folder.filePath("walk.map"));
            // Saving adds no step; only the saved position moves, and undone states stay available
            // to redo.
            savedAt = static_cast<std::ptrdiff_t>(index);
            break;
        case 11:
        case 12:
            if (!form->Undo1->isEnabled())
                continue;
            form->Undo1->trigger();
            // Only the index moves back. The snapshots beyond it stay, to be compared when the
            // steps are redone.
            --index;
            break;
        default:
            if (!form->Redo1->isEnabled())
                continue;
            form->Redo1->trigger();
            ++index;
            break;
        }
        ASSERT_EQ(shown(), history[index]);
        ASSERT_EQ(form->obj->count(), shapeCount());
        EXPECT_EQ(form->cod->count(), shapeCount());
        // The index is never negative, so a savedAt of -1 differs from it everywhere and closing
        // must ask at every state.
        EXPECT_EQ(closingAsks(), static_cast<std::ptrdiff_t>(index) != savedAt);
        EXPECT_EQ(form->Redo1->isEnabled(), index + 1 < history.size());
    }
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
    // The walk took most of its steps: few were skipped for want of a shape.
    EXPECT_GT(history.size(), 120u) << "steps in the history";

    // The walk may end with some steps undone, so the final redo is compared with the newest
    // snapshot, not with the state where the walk stopped.
    const std::size_t last = history.size() - 1;
    while (form->Undo1->isEnabled())
        form->Undo1->trigger();
    EXPECT_EQ(shown(), history.front());
    while (form->Redo1->isEnabled())
        form->Redo1->trigger();
    EXPECT_EQ(shown(), history[last]);
}

} // namespace
