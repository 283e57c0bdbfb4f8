/*
 * Checks how the program opens and saves files: from the command line, through dialogs, from the
 * recent list and by shortcut keys. The fixture writes a picture, a map and an HTML page into the
 * test's folder but leaves start() to the tests, because files for the command line must be handed
 * over before it. Answers to dialogs are set up before the action that opens them. Results are
 * read from the shapes, the recorded error messages and the bytes on disk.
 */
#include "tests/support/error_of.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"
#include "toolkit/file_io.h"
#include "toolkit/row_list.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

namespace {

using Texts = std::vector<std::string>;

// One record, CR LF included, in exactly the form the program writes. The save test compares a
// saved file with it byte by byte.
const char* const mapRecords = "RECT door;!;<area shape=\"rect\" coords=\"10,10,40,60\" href=\"d.html\" target=\"\">\r\n";

class OpenedFilesTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        QImage white(120, 90, QImage::Format_RGB32);
        white.fill(Qt::white);
        picture = writePicture("sky.bmp", white, "BMP");
        map = writeBytes("door.map", mapRecords);
        // The alt text becomes the entry's name on import, so this circle is listed as CIRC Sun.
        page = writeBytes("page.html", "<img src=\"sky.bmp\" usemap=\"#m\"><map name=\"m\">"
                                       "<area shape=\"circle\" coords=\"60,40,20\" href=\"sun.html\" alt=\"Sun\"></map>");
    }

    // Answers only a message box. The type test keeps this answer from being used on a file dialog
    // that opens first, and it is also what makes the static_cast valid.
    static void acceptNextMessage()
    {
        answerNextModal([](QWidget* box) { static_cast<QMessageBox*>(box)->accept(); },
                        [](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; });
    }

    QStringList recentMenu()
    {
        // Sends the signal that opening the menu would send, so that the items are current when
        // they are read, without a popup on the screen.
        emit form->OpenRecent1->aboutToShow();
        QStringList items;
        for (QAction* action : form->OpenRecent1->actions())
            items << action->text();
        return items;
    }

    QString picture;
    QString map;
    QString page;
};

TEST_F(OpenedFilesTest, FilesFromTheCommandLineOpenInOrderOnceTheWindowHasStarted)
{
    const std::string missing = folder.filePath("gone.map").toStdString();
    // The list mixes good files with two that fail. notes.txt is never written, yet the message
    // expected for it is about its kind and not about a missing file.
    form->openAtStart({picture.toStdString(), map.toStdString(), page.toStdString(), missing,
                       folder.filePath("notes.txt").toStdString()});
    acceptNextMessage();
    start();
    ASSERT_TRUE(probe().imageCopy());
    EXPECT_EQ(probe().imageCopy()->size(), QSize(120, 90));
    // The page's shape is added after the one from the map and does not replace it.
    EXPECT_EQ(probe().entries(), Texts({"RECT door", "CIRC Sun"}));
    // A file that fails says so, and the next one still opens.
    EXPECT_EQ(ErrorRecorder::messages(),
              QStringList({QString::fromStdString(errorOf([&] { readWholeFile(missing); })),
                           "\"notes.txt\" is not a picture, an area map file or an HTML page."}));
}

TEST_F(OpenedFilesTest, SaveWritesToTheMapFileLastOpenedAndAsksOnlyWithoutOne)
{
    start();
    loadImage(picture);
    // An imported map has no file yet: Save asks like Save Map.
    acceptNextMessage();
    answerNextFileDialog([this](QFileDialog* dialog) { chooseFile(dialog, page); });
    form->ImportHtmlMap1->trigger();
    const QString chosen = folder.filePath("chosen.map");
    answerNextFileDialog([chosen](QFileDialog* dialog) { chooseFile(dialog, chosen); });
    form->SaveInPlace1->trigger();
    // The expected file is built from the line the program holds for its only shape, not from the
    // page, which wrote it as a circle element of its own.
    const QByteArray sun = QByteArray::fromStdString("CIRC Sun;!;" + probe().lines().front() + "\r\n");
    EXPECT_EQ(fileBytes(chosen), sun);

    // From then on, and after Open Map, it writes without asking: the answer set up for a
    // dialog is left unused.
    const auto saveWithoutAsking = [this] {
        answerNextFileDialog([](QFileDialog* dialog) { dialog->reject(); });
        form->SaveInPlace1->trigger();
        EXPECT_EQ(forgetWaitingAnswers(), 1);
    };
    // Different content goes into the file first, so that finding the shapes in it afterwards
    // proves that Save wrote it again.
    writeBytes("chosen.map", "changed on disk");
    saveWithoutAsking();
    EXPECT_EQ(fileBytes(chosen), sun);
    // Opening another map moves the target of Save from chosen.map to door.map.
    openMap(map);
    touchShapes();
    writeBytes("door.map", "changed on disk");
    saveWithoutAsking();
    EXPECT_EQ(fileBytes(map), QByteArray(mapRecords));
}

TEST_F(OpenedFilesTest, OpenRecentListsTheLastFilesOpenedNewestFirst)
{
    start();
    EXPECT_EQ(recentMenu(), QStringList({"(none)"}));
    loadImage(picture);
    openMap(map);
    acceptNextMessage();
    answerNextFileDialog([this](QFileDialog* dialog) { chooseFile(dialog, page); });
    form->ImportHtmlMap1->trigger();
    openMap(map);
    // The map was opened second and again last, yet it is listed once, at the top. The ampersand
    // makes the digit the item's access key.
    EXPECT_EQ(recentMenu(), QStringList({"&1 " + map, "&2 " + page, "&3 " + picture}));

    // A file that has gone gives the open error and stays in the list.
    QFile::remove(map);
    emit form->OpenRecent1->aboutToShow();
    form->OpenRecent1->actions().front()->trigger();
    // The expected text comes from making the same read fail here, so the test does not depend on
    // the system's wording.
    EXPECT_EQ(ErrorRecorder::messages(), QStringList({QString::fromStdString(errorOf([&] { readWholeFile(map.toStdString()); }))}));
    EXPECT_EQ(recentMenu(), QStringList({"&1 " + map, "&2 " + page, "&3 " + picture}));
}

TEST_F(OpenedFilesTest, EachFileDialogStartsInTheFolderLastUsedWithIt)
{
    start();
    // The handlers write to this by reference while the dialog is open, inside the trigger or
    // click that follows them.
    QString startedIn;
    answerNextFileDialog([&](QFileDialog* dialog) {
        startedIn = dialog->directory().absolutePath();
        dialog->reject();
    });
    form->OpenMap1->trigger();
    EXPECT_EQ(startedIn, QDir::homePath());

    QDir(folder.path()).mkpath("maps");
    const QString inFolder = folder.filePath("maps/door.map");
    QFile::copy(map, inFolder);
    openMap(inFolder);
    // Remembered across runs: a new program with the same settings starts there too.
    windows.reset();
    windows = std::make_unique<ProgramWindows>(ProgramPlaces{folder.path() + "/", folder.filePath("zvmap.htm"), "http://home.test",
                                                             "http://127.0.0.1:9", folder.filePath("config"), linkOpenerDouble()});
    // The old form went with its program, so the fixture's pointer must be set again before
    // start() or any helper uses it.
    form = windows->Form1.get();
    start();
    answerNextFileDialog([&](QFileDialog* dialog) {
        startedIn = dialog->directory().absolutePath();
        dialog->reject();
    });
    form->OpenMap1->trigger();
    EXPECT_EQ(startedIn, QDir(folder.filePath("maps")).absolutePath());
    // Load Image keeps a folder of its own.
    answerNextFileDialog([&](QFileDialog* dialog) {
        startedIn = dialog->directory().absolutePath();
        dialog->reject();
    });
    clickButton(form->btload);
    // No picture was chosen through a dialog in this test, so Load Image still starts in the home
    // folder although Open Map has moved on.
    EXPECT_EQ(startedIn, QDir::homePath());
}

struct KeyCase {
    const char* action;
    const char* keys;
};

TEST_F(OpenedFilesTest, TheStandardKeysAreShownInTheMenus)
{
    // The first text is the action's object name, by which findChild looks it up. The keys are
    // compared as key sequences, not as menu text.
    const KeyCase cases[] = {{"Load1", "Ctrl+I"},     {"OpenMap1", "Ctrl+O"},  {"Save1", "Ctrl+Shift+S"},
                             {"SaveInPlace1", "Ctrl+S"}, {"Exit1", "Ctrl+Q"}, {"DeleteArea1", "Del"},
                             {"Contents1", "F1"},         {"Undo1", "Ctrl+Z"}};
    for (const KeyCase& c : cases) {
        const QAction* action = form->findChild<QAction*>(c.action);
        ASSERT_NE(action, nullptr) << c.action;
        EXPECT_EQ(action->shortcut(), QKeySequence::fromString(c.keys)) << c.action;
    }
}

TEST_F(OpenedFilesTest, DeleteInTheShapeListAsksLikeTheDeleteButton)
{
    start();
    loadWhitePicture();
    openMap(map);
    form->obj->setCurrentRow(0);
    // Runs one press of Delete up to the answered question. The question starts empty, so the
    // check at the end also fails if no dialog came up. ASSERT_TRUE leaves only this lambda, not
    // the test.
    const auto pressDelete = [this](const char* answer) {
        // Shortcuts work in the active window; a dialog just closed may still count as it here.
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        form->obj->setFocus();
        QString question;
        answerConfirm(answer, &question);
        QTest::keyClick(form->obj, Qt::Key_Delete);
        EXPECT_EQ(question, "Do you wish to delete the selected Area Map shape?");
    };
    // Refusing comes first: the shape must still be there, and selected, for the second press to
    // delete it.
    pressDelete("no");
    EXPECT_EQ(shapeCount(), 1);
    pressDelete("yes");
    EXPECT_EQ(shapeCount(), 0);
}

} // namespace
