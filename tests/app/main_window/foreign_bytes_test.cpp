#include "editor/area_properties_dialog.h"
#include "output/html_code_dialog.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"
#include "toolkit/display_text.h"
#include "toolkit/file_io.h"
#include "toolkit/row_list.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <unistd.h>

namespace {

// A map written elsewhere: a Latin-1 "é" (233) and a lone UTF-8 continuation byte (128) in the
// name, the URL and the target. Neither is UTF-8, so neither can be shown as it is.
const std::string foreignEntry = "RECT caf\xE9 \x80";
std::string foreignLine(const char* coords)
{
    return std::string("<area shape=\"rect\" coords=\"") + coords + "\" href=\"http://x.test/caf\xE9\x80/\" target=\"_\xE9\">";
}

class ForeignBytesTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
        openMap(writeBytes("foreign.map", QByteArray::fromStdString(foreignEntry + ";!;" + foreignLine("10,10,30,30") + "\r\n")));
    }

    // Edit on the first shape; the steps answer its dialog, then OK is pressed.
    void editFirstShape(const std::function<void(Tfprop&)>& steps)
    {
        Tfprop* dialog = windows->fprop.get();
        form->obj->setCurrentRow(0);
        answerNextModal(
            [dialog, steps](QWidget*) {
                steps(*dialog);
                QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
            },
            [dialog](QWidget* modal) { return modal == dialog; });
        clickButton(form->btedit);
    }

    std::string savedMap()
    {
        const QString path = folder.filePath("saved.map");
        saveMap(path);
        return fileBytes(path).toStdString();
    }
};

TEST_F(ForeignBytesTest, OpenMapReadsThemByteForByte)
{
    EXPECT_EQ(probe().entries(), std::vector<std::string>{foreignEntry});
    EXPECT_EQ(probe().lines(), std::vector<std::string>{foreignLine("10,10,30,30")});
}

TEST_F(ForeignBytesTest, EditConfirmedWithoutAChangeGivesBackTheSameBytes)
{
    editFirstShape([](Tfprop&) {});
    EXPECT_EQ(probe().entries(), std::vector<std::string>{foreignEntry});
    EXPECT_EQ(probe().lines(), std::vector<std::string>{foreignLine("10,10,30,30")});
    EXPECT_EQ(savedMap(), foreignEntry + ";!;" + foreignLine("10,10,30,30") + "\r\n");
}

TEST_F(ForeignBytesTest, EditOfTheNameKeepsTheBytesOfTheFieldsNotChanged)
{
    editFirstShape([](Tfprop& prop) {
        prop.nam->selectAll();
        QTest::keyClicks(prop.nam, "tea");
    });
    EXPECT_EQ(probe().entries(), std::vector<std::string>{"RECT tea"});
    EXPECT_EQ(probe().lines(), std::vector<std::string>{foreignLine("10,10,30,30")});
}

// An edit in a field: the keys pressed in it, and the field's bytes before and after.
struct FieldEdit {
    const char* name;
    bool url; // the URL field, else the name
    std::string_view before;
    std::function<void(QLineEdit*)> keys;
    std::string_view after;
};

class FieldEdits : public ForeignBytesTest, public testing::WithParamInterface<FieldEdit> {
protected:
    static std::string record(std::string_view name, std::string_view url)
    {
        return "RECT " + std::string(name) + ";!;<area shape=\"rect\" coords=\"10,20,25,40\" href=\"" + std::string(url)
            + "\" target=\"t\xE9\">\r\n";
    }
};

// What the user did not touch keeps its bytes, whatever they are; what the user typed is
// UTF-8. The lists, the saved map and the HTML dialog's Save and Copy agree.
TEST_P(FieldEdits, KeepTheBytesOfWhatTheUserDidNotTouch)
{
    const FieldEdit& c = GetParam();
    const std::string_view name = c.url ? "n" : c.before;
    const std::string_view url = c.url ? c.before : "http://h/caf\xE9.html";
    openMap(writeBytes("edited.map", QByteArray::fromStdString(record(name, url))));
    editFirstShape([&](Tfprop& prop) {
        QLineEdit* field = c.url ? prop.URL : prop.nam;
        field->setFocus();
        c.keys(field);
    });
    const std::string saved = record(c.url ? name : c.after, c.url ? c.after : url);
    EXPECT_EQ(savedMap(), saved);
    const std::string entry = saved.substr(0, saved.find(";!;"));
    const std::string line = saved.substr(saved.find(";!;") + 3, saved.size() - saved.find(";!;") - 5);
    EXPECT_EQ(form->obj->rowText(0), displayText(entry));
    EXPECT_EQ(codeViewText(), displayText(line));

    const QString html = folder.filePath("code.txt");
    QString copied;
    Tfhtml* dialog = windows->fhtml.get();
    answerNextModal(
        [&](QWidget*) {
            answerNextFileDialog([html](QFileDialog* save) { chooseFile(save, html); });
            QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
            QTest::mouseClick(dialog->BitBtn3, Qt::LeftButton);
            copied = QApplication::clipboard()->text();
            QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
        },
        [dialog](QWidget* modal) { return modal == dialog; });
    clickButton(form->SpeedButton4);
    EXPECT_NE(fileBytes(html).toStdString().find("\r\n" + line + "\r\n"), std::string::npos);
    EXPECT_TRUE(copied.contains(displayText(line)));
    EXPECT_FALSE(copied.contains(QChar(0xFFFD)));
}

const auto typeAtEnd = [](QLineEdit* field) {
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, "Z");
};
const auto insertAfterTwo = [](QLineEdit* field) {
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClicks(field, QString::fromUtf16(u"\u00C8"));
};
const auto deleteTheLast = [](QLineEdit* field) {
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
};
const auto replaceAll = [](QLineEdit* field) {
    field->selectAll();
    QTest::keyClicks(field, "tea");
};

INSTANTIATE_TEST_SUITE_P(
    Edits, FieldEdits,
    testing::Values(FieldEdit{"AppendToAName", false, "caf\xE9", typeAtEnd, "caf\xE9Z"},
                    FieldEdit{"InsertInAName", false, "caf\xE9", insertAfterTwo, "ca\xC3\x88" "f\xE9"},
                    FieldEdit{"DeleteFromAName", false, "a\x80z\x80", deleteTheLast, "a\x80z"},
                    FieldEdit{"ReplaceAName", false, "caf\xE9", replaceAll, "tea"},
                    FieldEdit{"AppendToAMixedUrl", true, "http://h/\xC3\xA9t\xE9", typeAtEnd,
                              "http://h/\xC3\xA9t\xE9Z"},
                    FieldEdit{"InsertInAnUrlOfALoneByte", true, "\x80x", insertAfterTwo, "\x80x\xC3\x88"},
                    FieldEdit{"DeleteFromAMixedUrl", true, "\xC3\xA9\xE9", deleteTheLast, "\xC3\xA9"},
                    FieldEdit{"ReplaceAnUrl", true, "caf\xE9", replaceAll, "tea"}),
    [](const testing::TestParamInfo<FieldEdit>& info) { return info.param.name; });

TEST_F(ForeignBytesTest, AMovedShapeIsSavedWithTheSameBytes)
{
    answerConfirm("no");
    loadWhitePicture({100, 80});
    form->obj->setCurrentRow(0);
    clickButton(form->btmove);
    pressPicture(20, 20);
    movePicture(25, 23);
    releasePicture(25, 23);
    EXPECT_EQ(savedMap(), foreignEntry + ";!;" + foreignLine("15,13,35,33") + "\r\n");
}

// Qt shows names that are no UTF-8 with replacement characters; choosing such a file in a
// dialog still opens it, its name reaches the HTML as its own bytes, and a save over it
// replaces that very file.
TEST_F(ForeignBytesTest, FilesWhoseNamesAreNoUtf8OpenAndSaveByTheirBytes)
{
    const std::string folderBytes = QFile::encodeName(folder.path()).toStdString() + "/";
    QImage picture(12, 7, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString written = writePicture("picture.bmp", picture, "bmp");
    ASSERT_EQ(::rename(QFile::encodeName(written).constData(), (folderBytes + "caf\xE9.bmp").c_str()), 0);
    answerConfirm("no");
    loadImage(folder.path() + "/" + QFile::decodeName("caf\xE9.bmp"));
    EXPECT_EQ(probe().imageFileName(), "caf\xE9.bmp");
    EXPECT_EQ(probe().imageName(), "caf\xE9");
    ASSERT_TRUE(probe().imageCopy());
    EXPECT_EQ(probe().imageCopy()->size(), QSize(12, 7));

    // Saving over a file of such a name replaces that file, not one of another name.
    ASSERT_EQ(::rename((folderBytes + "foreign.map").c_str(), (folderBytes + "m\xE9.map").c_str()), 0);
    const QString shownMap = folder.path() + "/" + QFile::decodeName("m\xE9.map");
    saveMap(shownMap);
    EXPECT_EQ(readWholeFile(folderBytes + "m\xE9.map"), foreignEntry + ";!;" + foreignLine("10,10,30,30") + "\r\n");
    // Open Map, which insists on an existing file, takes it.
    answerConfirm("yes");
    clickButton(form->SpeedButton6);
    openMap(shownMap);
    EXPECT_EQ(probe().entries(), std::vector<std::string>{foreignEntry});
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
    // Qt cannot remove what it cannot name.
    for (const char* name : {"caf\xE9.bmp", "m\xE9.map"})
        ::unlink((folderBytes + name).c_str());
}

} // namespace
