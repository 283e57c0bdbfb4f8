#include "editor/area_properties_dialog.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"
#include "toolkit/file_io.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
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

TEST_F(ForeignBytesTest, AMovedShapeIsSavedWithTheSameBytes)
{
    QImage picture(100, 80, QImage::Format_RGB32);
    picture.fill(Qt::white);
    answerConfirm("no");
    loadImage(writePicture("plain.bmp", picture, "BMP"));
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
