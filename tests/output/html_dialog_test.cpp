#include "output/html_code_dialog.h"
#include "tests/support/modal.h"
#include "tests/support/paste.h"
#include "tests/support/program_fixture.h"

#include <QApplication>
#include <QClipboard>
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
        answerNextModal(
            [dialog, steps](QWidget*) {
                steps(*dialog);
                QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
            },
            [dialog](QWidget* modal) { return modal == dialog; });
        clickButton(form->SpeedButton4);
    }
};

TEST_F(HtmlDialogTest, WithoutPictureOrShapesTheCodeHasFiveLines)
{
    QString code;
    QWidget* focused = nullptr;
    withDialog([&](Tfhtml& html) {
        code = html.cod->toPlainText();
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
        html.cod->appendPlainText("my own edit");
        html.nam->selectAll();
        QTest::keyClicks(html.nam, "nav");
        code = html.cod->toPlainText();
    });
    EXPECT_EQ(code, "<img src=\"logo.gif\" usemap=\"#nav\" border=\"0\">\n\n<map name=\"nav\">\n\n</map>");
    QString name;
    withDialog([&](Tfhtml& html) { name = html.nam->text(); });
    EXPECT_EQ(name, "logo");
}

TEST_F(HtmlDialogTest, SaveWritesTheBoxWithCrLfAfterEveryLine)
{
    openShapes({{"POLY a", "<area shape=\"poly\" coords=\"1,2\" href=\"\" target=\"\">"}});
    const QString unedited = folder.filePath("code.txt");
    const QString edited = folder.filePath("edited.txt");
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
    const QByteArray named = QFile::encodeName(folder.path()) + "/caf\xE9.gif";
    ASSERT_EQ(::rename(QFile::encodeName(written).constData(), named.constData()), 0);
    loadImage(QFile::decodeName(named));
    const std::string area = "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"http://x.test/\xE9\x80/\" target=\"_\xE9\">";
    openShapes({{"RECT caf\xE9 \x80", area}});
    const QString unedited = folder.filePath("code.txt");
    const QString edited = folder.filePath("edited.txt");
    withDialog([&](Tfhtml& html) {
        answerNextFileDialog([unedited](QFileDialog* dialog) { chooseFile(dialog, unedited); });
        QTest::mouseClick(html.BitBtn1, Qt::LeftButton);
        QTextCursor firstLine = html.cod->textCursor();
        firstLine.movePosition(QTextCursor::Start);
        firstLine.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        firstLine.insertText("<img src=\"x.gif\">");
        answerNextFileDialog([edited](QFileDialog* dialog) { chooseFile(dialog, edited); });
        QTest::mouseClick(html.BitBtn1, Qt::LeftButton);
    });
    const std::string mapLines = "\r\n\r\n<map name=\"caf\xE9\">\r\n" + area + "\r\n\r\n</map>\r\n";
    EXPECT_EQ(fileBytes(unedited).toStdString(), "<img src=\"caf\xE9.gif\" usemap=\"#caf\xE9\" border=\"0\">" + mapLines);
    EXPECT_EQ(fileBytes(edited).toStdString(), "<img src=\"x.gif\">" + mapLines);
}

TEST_F(HtmlDialogTest, APastedMapNameLosesItsLineBreaksAndNul)
{
    for (const std::string_view pasted : {"nav\nbar"sv, "nav\rbar"sv, "nav\r\nbar"sv, "nav\0bar"sv, "navbar\r\n"sv}) {
        SCOPED_TRACE(testing::PrintToString(std::string(pasted)));
        QString code;
        withDialog([&](Tfhtml& html) {
            html.nam->selectAll();
            pasteInto(html.nam, pasted);
            code = html.cod->toPlainText();
        });
        EXPECT_EQ(code, "<img src=\"\" usemap=\"#navbar\" border=\"0\">\n\n<map name=\"navbar\">\n\n</map>");
    }
}

TEST_F(HtmlDialogTest, ASaveThatFailsShowsTheErrorAndKeepsTheDialogOpen)
{
    bool stillOpen = false;
    withDialog([&](Tfhtml& html) {
        answerNextFileDialog([](QFileDialog* dialog) {
            chooseFile(dialog, "/proc/self/code.txt");
        });
        QTest::mouseClick(html.BitBtn1, Qt::LeftButton);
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
        html.cod->setTextCursor(cursor);
        QTest::mouseClick(html.BitBtn3, Qt::LeftButton);
        start = html.cod->textCursor().selectionStart();
        end = html.cod->textCursor().selectionEnd();
    });
    EXPECT_EQ(QApplication::clipboard()->text(),
              "<img src=\"\" usemap=\"#\" border=\"0\">\r\n\r\n<map name=\"\">\r\n\r\n</map>");
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 12);
}

} // namespace
