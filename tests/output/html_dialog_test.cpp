/*
 * Drives the HTML code dialog and the map check through the running program, with real clicks and
 * keys, and compares the code shown, saved and copied. A modal dialog blocks the click that opens
 * it, so each test first queues an answer with answerNextModal or answerNextFileDialog and then
 * clicks. withDialog does this for the HTML dialog and answerCheck for the check list; both can
 * nest, as a step may open a further dialog. Results are gathered in local variables inside the
 * steps and mostly compared after the dialog has closed.
 */
#include "app/settings_store.h"
#include "output/html_code_dialog.h"
#include "tests/support/modal.h"
#include "tests/support/paste.h"
#include "tests/support/program_fixture.h"
#include "toolkit/row_list.h"

#include <QApplication>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <string_view>

#include <cstdio>

using namespace std::literals;

namespace {

class HtmlDialogTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
    }

    // Opens the dialog from the Html button, runs the steps inside it, then presses OK.
    void withDialog(const std::function<void(Tfhtml&)>& steps)
    {
        Tfhtml* dialog = windows->fhtml.get();
        // The predicate limits this answer to the HTML dialog itself, so a file or check dialog
        // opened by the steps is left to its own answer.
        answerNextModal(
            [dialog, steps](QWidget*) {
                steps(*dialog);
                QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
            },
            [dialog](QWidget* modal) { return modal == dialog; });
        // Returns only once the dialog has closed, so what the steps stored can be read right
        // after withDialog.
        clickButton(form->SpeedButton4);
    }

    // Makes a new store over the test's config folder on each call, to set a value before the
    // dialog opens or to read what it left there.
    SettingsStore settings() const { return SettingsStore(folder.filePath("config")); }

    // The rows of the check dialog, once it is up: from the Edit menu, or the HTML dialog's
    // Check button when that is open. A row may be clicked while it is up.
    static void answerCheck(QStringList& rows, int clickedRow = -1)
    {
        // This only queues the answer; the caller opens the dialog afterwards. The rows are held
        // by reference and appended to, so the list must outlive the dialog and be cleared before
        // it is used again.
        answerNextModal(
            [&rows, clickedRow](QWidget* check) {
                auto* list = check->findChild<QListWidget*>("lst");
                for (int i = 0; i < list->count(); ++i)
                    rows.append(list->item(i)->text());
                // The default of -1 clicks nothing. The click goes to the viewport because
                // visualItemRect gives viewport coordinates.
                if (clickedRow >= 0)
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                      list->visualItemRect(list->item(clickedRow)).center());
                QTest::keyClick(check, Qt::Key_Escape);
            },
            [](QWidget* modal) { return modal->objectName() == "fcheck"; });
    }
};

TEST_F(HtmlDialogTest, WithoutPictureOrShapesTheCodeHasFiveLines)
{
    QString code;
    QWidget* focused = nullptr;
    withDialog([&](Tfhtml& html) {
        code = html.cod->toPlainText();
        // Read while the dialog is open, to show that the code box has the focus from the start.
        focused = html.focusWidget();
    });
    EXPECT_EQ(code, "<img src=\"\" usemap=\"#\" border=\"0\">\n\n<map name=\"\">\n\n</map>");
    EXPECT_EQ(focused, windows->fhtml->cod);
}

TEST_F(HtmlDialogTest, TheCodeNamesThePictureAndHoldsTheAreaLines)
{
    // A file that is no picture names the picture all the same.
    loadImage(writeBytes("photo.small.jpg", "not a picture"));
    openShapes({
        {"POLY a", "<area shape=\"poly\" coords=\"1,2\" href=\"u\" target=\"t\">"},
        {"RECT b", "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"v\" target=\"w\">"},
    });
    QString name;
    QString code;
    withDialog([&](Tfhtml& html) {
        name = html.nam->text();
        code = html.cod->toPlainText();
    });
    // Only the last suffix is dropped: photo.small.jpg gives photo.small.
    EXPECT_EQ(name, "photo.small");
    EXPECT_EQ(code, "<img src=\"photo.small.jpg\" usemap=\"#photo.small\" border=\"0\">\n\n<map name=\"photo.small\">\n"
                    "<area shape=\"poly\" coords=\"1,2\" href=\"u\" target=\"t\">\n"
                    "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"v\" target=\"w\">\n\n</map>");
}

TEST_F(HtmlDialogTest, TypingANameRebuildsTheCodeAndDropsEditsAndIsNotKept)
{
    loadImage(writeBytes("logo.gif", "not a picture"));
    QString code;
    withDialog([&](Tfhtml& html) {
        // This edit has to vanish, since typing a name builds the code anew from the picture and
        // the shapes.
        html.cod->appendPlainText("my own edit");
        // With the old name selected, the first key replaces "logo" instead of adding to it.
        html.nam->selectAll();
        QTest::keyClicks(html.nam, "nav");
        code = html.cod->toPlainText();
    });
    EXPECT_EQ(code, "<img src=\"logo.gif\" usemap=\"#nav\" border=\"0\">\n\n<map name=\"nav\">\n\n</map>");
    QString name;
    // On the second opening the name comes from the picture file again, not from what was typed
    // before.
    withDialog([&](Tfhtml& html) { name = html.nam->text(); });
    EXPECT_EQ(name, "logo");
}

TEST_F(HtmlDialogTest, SaveWritesTheBoxWithCrLfAfterEveryLine)
{
    openShapes({{"POLY a", "<area shape=\"poly\" coords=\"1,2\" href=\"\" target=\"\">"}});
    const QString unedited = folder.filePath("code.txt");
    const QString edited = folder.filePath("edited.txt");
    // The second save goes to a file that already exists, so it must replace the old contents.
    writeBytes("edited.txt", "an older file");
    withDialog([&](Tfhtml& html) {
        answerNextFileDialog([unedited](QFileDialog* dialog) {
            chooseFile(dialog, unedited);
        });
        QTest::mouseClick(html.BitBtn1, Qt::LeftButton);
        html.cod->setPlainText("changed\nby hand");
        answerNextFileDialog([edited](QFileDialog* dialog) {
            chooseFile(dialog, edited);
        });
        QTest::mouseClick(html.BitBtn1, Qt::LeftButton);
    });
    QFile first(unedited);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    // The empty lines of the code are kept as a bare CR LF, and the last line gets one too.
    EXPECT_EQ(first.readAll(), "<img src=\"\" usemap=\"#\" border=\"0\">\r\n\r\n<map name=\"\">\r\n"
                               "<area shape=\"poly\" coords=\"1,2\" href=\"\" target=\"\">\r\n\r\n</map>\r\n");
    QFile second(edited);
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), "changed\r\nby hand\r\n");
}

TEST_F(HtmlDialogTest, SaveKeepsBytesThatAreNoUtf8InEveryLineNotEditedByHand)
{
    // A Latin-1 "é" (233) and a lone UTF-8 continuation byte (128).
    const QString written = writeBytes("picture.gif", "not a picture");
    // The file is created under a plain name and then renamed with raw bytes, because the byte 233
    // alone is not valid UTF-8 and should reach the file system unchanged.
    const QByteArray named = QFile::encodeName(folder.path()) + "/caf\xE9.gif";
    ASSERT_EQ(::rename(QFile::encodeName(written).constData(), named.constData()), 0);
    loadImage(QFile::decodeName(named));
    // The bytes stand in the URL and the target, and below in the entry text, so a detour through
    // decoded text would show up as changed bytes in the saved file.
    const std::string area = "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"http://x.test/\xE9\x80/\" target=\"_\xE9\">";
    openShapes({{"RECT caf\xE9 \x80", area}});
    const QString unedited = folder.filePath("code.txt");
    const QString edited = folder.filePath("edited.txt");
    withDialog([&](Tfhtml& html) {
        answerNextFileDialog([unedited](QFileDialog* dialog) { chooseFile(dialog, unedited); });
        QTest::mouseClick(html.BitBtn1, Qt::LeftButton);
        // Selects from the start to the end of the first block and replaces just that. Setting the
        // whole text would count as editing every line, and the others could no longer be told
        // apart as untouched.
        QTextCursor firstLine = html.cod->textCursor();
        firstLine.movePosition(QTextCursor::Start);
        firstLine.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        firstLine.insertText("<img src=\"x.gif\">");
        answerNextFileDialog([edited](QFileDialog* dialog) { chooseFile(dialog, edited); });
        QTest::mouseClick(html.BitBtn1, Qt::LeftButton);
    });
    // Everything after the first line is the same in both files: the edit to line one must not
    // cost the other lines their original bytes.
    const std::string mapLines = "\r\n\r\n<map name=\"caf\xE9\">\r\n" + area + "\r\n\r\n</map>\r\n";
    EXPECT_EQ(fileBytes(unedited).toStdString(), "<img src=\"caf\xE9.gif\" usemap=\"#caf\xE9\" border=\"0\">" + mapLines);
    EXPECT_EQ(fileBytes(edited).toStdString(), "<img src=\"x.gif\">" + mapLines);
}

// A no-break space, as byte 160 of an older map or in UTF-8, is shown as itself, and Save and
// Copy give it back as it came, with the rest of its line's bytes.
TEST_F(HtmlDialogTest, SaveAndCopyKeepANoBreakSpace)
{
    // The literal is split after \xA0 because the b that follows is a hex digit and would be read
    // as part of the escape. The d in the next line needs the same.
    const std::string latin = "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"a\xA0" "b.html\" target=\"t\xE9\">";
    const std::string utf8 = "<area shape=\"rect\" coords=\"5,6,7,8\" href=\"c\xC2\xA0" "d.html\" target=\"\">";
    openShapes({{"RECT latin", latin}, {"RECT utf8", utf8}});
    const QString saved = folder.filePath("code.txt");
    withDialog([&](Tfhtml& html) {
        answerNextFileDialog([saved](QFileDialog* dialog) { chooseFile(dialog, saved); });
        QTest::mouseClick(html.BitBtn1, Qt::LeftButton);
        QTest::mouseClick(html.BitBtn3, Qt::LeftButton);
    });
    // Both lines are compared byte for byte: the single byte 160 and the pair C2 A0 each stay as
    // they were.
    EXPECT_EQ(fileBytes(saved).toStdString(), "<img src=\"\" usemap=\"#\" border=\"0\">\r\n\r\n<map name=\"\">\r\n" + latin
                                                  + "\r\n" + utf8 + "\r\n\r\n</map>\r\n");
    const QString copied = QApplication::clipboard()->text();
    // The clipboard holds text, so each line is decoded by its own encoding: byte 160 and the pair
    // C2 A0 both become one U+00A0, and byte 233 becomes é.
    EXPECT_TRUE(copied.contains(QString::fromUtf8("href=\"a\u00A0b.html\" target=\"t\u00E9\"")));
    EXPECT_TRUE(copied.contains(QString::fromUtf8("href=\"c\u00A0d.html\"")));
}

TEST_F(HtmlDialogTest, APastedMapNameLosesItsLineBreaksAndNul)
{
    // The sv suffix keeps the length of each literal, so "nav\0bar" has seven characters; as a
    // plain C string it would end after "nav".
    for (const std::string_view pasted : {"nav\nbar"sv, "nav\rbar"sv, "nav\r\nbar"sv, "nav\0bar"sv, "navbar\r\n"sv}) {
        SCOPED_TRACE(testing::PrintToString(std::string(pasted)));
        QString code;
        withDialog([&](Tfhtml& html) {
            html.nam->selectAll();
            pasteInto(html.nam, pasted);
            code = html.cod->toPlainText();
        });
        // All five inputs lead to the same name, including the one whose line break stands at the
        // end.
        EXPECT_EQ(code, "<img src=\"\" usemap=\"#navbar\" border=\"0\">\n\n<map name=\"navbar\">\n\n</map>");
    }
}

TEST_F(HtmlDialogTest, ASaveThatFailsShowsTheErrorAndKeepsTheDialogOpen)
{
    bool stillOpen = false;
    withDialog([&](Tfhtml& html) {
        answerNextFileDialog([](QFileDialog* dialog) {
            // No file can be created in /proc/self, not even by root, so the save fails whoever
            // runs the test.
            chooseFile(dialog, "/proc/self/code.txt");
        });
        QTest::mouseClick(html.BitBtn1, Qt::LeftButton);
        // Asked right after the failed save and before withDialog presses OK, which would close
        // the dialog anyway.
        stillOpen = html.isVisible();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(ErrorRecorder::messages(), QStringList({"Cannot create file /proc/self/code.txt"}));
}

TEST_F(HtmlDialogTest, CopyPutsTheWholeTextOnTheClipboardAndKeepsTheSelection)
{
    int start = -1;
    int end = -1;
    withDialog([&](Tfhtml& html) {
        QTextCursor cursor = html.cod->textCursor();
        cursor.setPosition(5);
        cursor.setPosition(12, QTextCursor::KeepAnchor);
        // textCursor() returns a copy, so the selection from 5 to 12 takes effect only when the
        // cursor is set back.
        html.cod->setTextCursor(cursor);
        QTest::mouseClick(html.BitBtn3, Qt::LeftButton);
        start = html.cod->textCursor().selectionStart();
        end = html.cod->textCursor().selectionEnd();
    });
    // Unlike a saved file, the copied text has CR LF between the lines but none after the last.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "<img src=\"\" usemap=\"#\" border=\"0\">\r\n\r\n<map name=\"\">\r\n\r\n</map>");
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 12);
}

TEST_F(HtmlDialogTest, TheFormatChoiceRebuildsTheCodeAndIsRememberedInTheSettings)
{
    loadWhitePicture({200, 150});
    // The corners are given in reverse, right and bottom first. The HTML5 code below has them in
    // order: 180,70,110,20 becomes 110,20,180,70.
    openShapes({{"RECT door", "<area shape=\"rect\" coords=\"180,70,110,20\" href=\"door.html\" target=\"\">"}});
    QString shown;
    QStringList codes;
    // Written before the dialog opens, so the format shown first must come from the settings.
    settings().write("Editor/HtmlFormat", "svg");
    withDialog([&](Tfhtml& html) {
        shown = html.fmt->currentText();
        codes.append(html.cod->toPlainText().section('\n', 0, 0));
        html.fmt->setFocus();
        // Up moves the choice one entry back, from the SVG format to HTML5, and the code has to
        // follow at once.
        QTest::keyClick(html.fmt, Qt::Key_Up);
        codes.append(html.cod->toPlainText());
    });
    EXPECT_EQ(shown, "Responsive SVG");
    EXPECT_EQ(codes[0], R"(<svg class="image-map" viewBox="0 0 200 150" width="100%" role="group" aria-label="plain">)");
    // The alt text of the area is its entry text without the leading shape word: "RECT door" gives
    // "door".
    EXPECT_EQ(codes[1], "<img src=\"plain.bmp\" width=\"200\" height=\"150\" alt=\"plain\" usemap=\"#plain\">\n\n"
                        "<map name=\"plain\">\n"
                        "<area shape=\"rect\" coords=\"110,20,180,70\" href=\"door.html\" alt=\"door\">\n\n</map>");
    EXPECT_EQ(settings().read("Editor/HtmlFormat"), "html5");

    // A value the program does not know shows the classic code.
    settings().write("Editor/HtmlFormat", "xhtml");
    withDialog([&](Tfhtml& html) {
        shown = html.fmt->currentText();
        codes.append(html.cod->toPlainText().section('\n', 0, 0));
    });
    EXPECT_EQ(shown, "Classic");
    EXPECT_EQ(codes[2], "<img src=\"plain.bmp\" usemap=\"#plain\" border=\"0\">");
}

TEST_F(HtmlDialogTest, SaveWritesTheChosenFormatWithItsBytes)
{
    openShapes({{"CIRC caf\xE9", "<area shape=\"circ\" coords=\"5,6,7\" href=\"menu.html?a=1&b=\"2\"\" target=\"_\xE9\">"}});
    const QString saved = folder.filePath("code.txt");
    settings().write("Editor/HtmlFormat", "html5");
    withDialog([&](Tfhtml& html) {
        answerNextFileDialog([saved](QFileDialog* dialog) { chooseFile(dialog, saved); });
        QTest::mouseClick(html.BitBtn1, Qt::LeftButton);
    });
    // With no picture loaded the size is 0 x 0 and the map is called "map". The shape circ is
    // written as circle, and the quotes inside the URL become %22 so that they cannot end the
    // attribute, while the byte 233 stays as it is.
    EXPECT_EQ(fileBytes(saved).toStdString(),
              "<img src=\"\" width=\"0\" height=\"0\" alt=\"\" usemap=\"#map\">\r\n\r\n<map name=\"map\">\r\n"
              "<area shape=\"circle\" coords=\"5,6,7\" href=\"menu.html?a=1&b=%222%22\" target=\"_\xE9\" alt=\"caf\xE9\">"
              "\r\n\r\n</map>\r\n");
}

TEST_F(HtmlDialogTest, TheCheckListsEachProblemWithItsAreaAndARowSelectsTheArea)
{
    loadWhitePicture({100, 100});
    // The first area fills the whole 100 x 100 picture, so the second can never be clicked; it
    // also has no URL and so yields two rows. The third has a coordinate that is no number.
    openShapes({
        {"RECT all", "<area shape=\"rect\" coords=\"0,0,100,100\" href=\"all.html\" target=\"\">"},
        {"RECT spare", "<area shape=\"rect\" coords=\"10,10,20,20\" href=\"\" target=\"\">"},
        {"POLY \xE9t\xE9", "<area shape=\"poly\" coords=\"1,2,x,4,5,6\" href=\"a.html\" target=\"\">"},
    });
    QStringList rows;
    answerCheck(rows, 0);
    form->CheckMap1->trigger();
    EXPECT_EQ(rows, QStringList({
                        "Area 2 (RECT spare): has no URL, so it links nowhere",
                        "Area 2 (RECT spare): is covered by the areas before it, so no click reaches it",
                        "Area 3 (POLY \u00E9t\u00E9): 'x' is not a valid integer value",
                    }));
    // Rows of the area list count from 0, so "Area 2" in the message is row 1 here.
    EXPECT_EQ(form->obj->currentRow(), 1);
    EXPECT_EQ(form->obj->selectedRow(), 1);

    // From the HTML dialog, over it.
    rows.clear();
    withDialog([&](Tfhtml& html) {
        // Row 2 of the check list belongs to the third area, so this click moves the selection on
        // from where the first check left it.
        answerCheck(rows, 2);
        QTest::mouseClick(html.BitBtn4, Qt::LeftButton);
    });
    EXPECT_EQ(rows.size(), 3);
    EXPECT_EQ(form->obj->currentRow(), 2);

    // The arrow keys walk the rows, each showing its area.
    std::vector<int> shown;
    // Queued by hand, as answerCheck reads and clicks but does not press arrow keys.
    answerNextModal(
        [&](QWidget* check) {
            auto* list = check->findChild<QListWidget*>("lst");
            list->setFocus();
            for (int i = 0; i < 3; ++i) {
                QTest::keyClick(list, i == 0 ? Qt::Key_Home : Qt::Key_Down);
                // Read after each key while the check is still open, since the area must change
                // with the current row and not only on closing.
                shown.push_back(form->obj->currentRow());
            }
            QTest::keyClick(list, Qt::Key_Return);
        },
        [](QWidget* modal) { return modal->objectName() == "fcheck"; });
    form->CheckMap1->trigger();
    // Rows 0 and 1 both belong to the second area and row 2 to the third, hence 1, 1, 2.
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 2}));
}

TEST_F(HtmlDialogTest, AMapWithoutProblemsSaysSo)
{
    loadWhitePicture({100, 100});
    openShapes({{"RECT all", "<area shape=\"rect\" coords=\"0,0,100,100\" href=\"all.html\" target=\"\">"}});
    QStringList rows;
    // Clicks the one row there is. It names no area, so the click must leave the area list without
    // a current row.
    answerCheck(rows, 0);
    form->CheckMap1->trigger();
    EXPECT_EQ(rows, QStringList({"No problems found."}));
    EXPECT_EQ(form->obj->currentRow(), -1);
}

} // namespace
