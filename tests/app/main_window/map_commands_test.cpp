#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

namespace {

class MapCommandsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
    }

    // Answers the next file dialog with the path, or cancels it when the path is empty; the
    // name the dialog offered is recorded.
    void answerFileDialog(const QString& path, QString* offered = nullptr)
    {
        answerNextFileDialog([path, offered](QFileDialog* dialog) {
            if (offered)
                *offered = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            chooseFile(dialog, path);
        });
    }

    void saveMap(const QString& path)
    {
        answerFileDialog(path);
        form->Save1->trigger();
    }

    void openMap(const QString& path)
    {
        answerFileDialog(path);
        clickButton(form->SpeedButton1);
    }

    QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    void addTwoShapes()
    {
        form->shapes.append("POLY roof top", "<area shape=\"poly\" coords=\"1,2,3,4\" href=\"a;!;b\" target=\"_SELF\">");
        form->shapes.append("RECT ", "<area shape=\"rect\" coords=\"5,6,7,8\" href=\"\" target=\"\">");
        form->mapModified = true;
    }
};

TEST_F(MapCommandsTest, SaveThenOpenGivesBackTheSamePair)
{
    addTwoShapes();
    const std::vector<std::string> entries = form->shapes.entries();
    const std::vector<std::string> lines = form->shapes.lines();
    const QString path = folder.filePath("two.map");
    saveMap(path);
    EXPECT_FALSE(form->mapModified);
    EXPECT_EQ(fileBytes(path), "POLY roof top;!;<area shape=\"poly\" coords=\"1,2,3,4\" href=\"a;!;b\" target=\"_SELF\">\r\n"
                               "RECT ;!;<area shape=\"rect\" coords=\"5,6,7,8\" href=\"\" target=\"\">\r\n");

    form->shapes.clear();
    form->mapModified = true;
    openMap(path);
    EXPECT_EQ(form->shapes.entries(), entries);
    EXPECT_EQ(form->shapes.lines(), lines);
    EXPECT_EQ(form->obj->count(), 2);
    EXPECT_EQ(form->selectedShape(), -1);
    EXPECT_FALSE(form->mapModified);
}

TEST_F(MapCommandsTest, TheSaveDialogOffersAnEmptyNameEveryTime)
{
    addTwoShapes();
    saveMap(folder.filePath("first.map"));
    QString offered = "not asked";
    answerFileDialog({}, &offered);
    form->Save1->trigger();
    EXPECT_EQ(offered, "");
    EXPECT_TRUE(QFile::exists(folder.filePath("first.map")));
}

TEST_F(MapCommandsTest, ASaveThatCannotBeWrittenKeepsTheOldFileAndTheFlag)
{
    addTwoShapes();
    saveMap("/proc/self/blocked.map");
    EXPECT_EQ(ErrorRecorder::messages(), QStringList({"Cannot create file /proc/self/blocked.map"}));
    EXPECT_TRUE(form->mapModified);

    const QString path = folder.filePath("kept.map");
    saveMap(path);
    const QByteArray saved = fileBytes(path);
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    form->mapModified = true;
    form->shapes.append("CIRC c", "<area shape=\"circ\" coords=\"1,1,1\" href=\"\" target=\"\">");
    saveMap(path);
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // As root the folder stays writable; either way the file is whole, old or new.
    const QByteArray after = fileBytes(path);
    EXPECT_TRUE(after == saved || after.startsWith(saved)) << after.toStdString();
}

TEST_F(MapCommandsTest, OpenReadsLfAndCrFilesAndAnEmptyFile)
{
    const QString lf = writeBytes("lf.map", "POLY a;!;<l1>\nRECT b;!;<l2>");
    const QString cr = writeBytes("cr.map", "POLY a;!;<l1>\rRECT b;!;<l2>\r");
    for (const QString& path : {lf, cr}) {
        openMap(path);
        EXPECT_EQ(form->shapes.entries(), (std::vector<std::string>{"POLY a", "RECT b"}));
        EXPECT_EQ(form->shapes.lines(), (std::vector<std::string>{"<l1>", "<l2>"}));
    }
    form->mapModified = true;
    openMap(writeBytes("empty.map", ""));
    EXPECT_EQ(form->shapes.count(), 0);
    EXPECT_FALSE(form->mapModified);
}

TEST_F(MapCommandsTest, AMissingFileLeavesTheShapesAsTheyWere)
{
    addTwoShapes();
    auto* dialog = form->opm;
    answerNextModal([this, dialog](QWidget*) {
        // The dialog insists on an existing file; take it away after it was chosen.
        const QString path = writeBytes("gone.map", "POLY x;!;y\r\n");
        dialog->selectFile(path);
        QFile::remove(path);
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    clickButton(form->SpeedButton1);
    ASSERT_EQ(ErrorRecorder::messages().size(), 1);
    EXPECT_TRUE(ErrorRecorder::messages().front().startsWith("Cannot open file "));
    EXPECT_EQ(form->shapes.count(), 2);
    EXPECT_TRUE(form->mapModified);
}

TEST_F(MapCommandsTest, SaveMapIsOnlyEnabledWithShapes)
{
    form->File1Click();
    EXPECT_FALSE(form->Save1->isEnabled());
    addTwoShapes();
    emit form->File1->aboutToShow();
    EXPECT_TRUE(form->Save1->isEnabled());
}

TEST_F(MapCommandsTest, ClosingWithoutChangesAsksNothing)
{
    form->close();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MapCommandsTest, ClosingWithChangesAsksAndNoCloses)
{
    addTwoShapes();
    QString question;
    answerConfirm("no", &question);
    form->Exit1->trigger();
    EXPECT_EQ(question, "The Area Map in progress has not been saved.  Save now?");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->bannerList, nullptr);
}

TEST_F(MapCommandsTest, ClosingTheQuestionBoxKeepsTheWindowOpen)
{
    addTwoShapes();
    closeConfirm();
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_NE(form->bannerList, nullptr);
}

TEST_F(MapCommandsTest, YesSavesAndClosesAndACancelledSaveClosesToo)
{
    addTwoShapes();
    const QString path = folder.filePath("at-close.map");
    answerConfirm("yes");
    answerFileDialog(path);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(fileBytes(path).startsWith("POLY roof top;!;"));

    form->show();
    form->shapes.clear();
    form->mapModified = true;
    answerConfirm("yes");
    answerFileDialog({});
    form->close();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MapCommandsTest, AFailedSaveAtClosingKeepsTheWindowOpen)
{
    addTwoShapes();
    answerConfirm("yes");
    answerFileDialog("/proc/self/x.map");
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ErrorRecorder::messages(), QStringList({"Cannot create file /proc/self/x.map"}));
}

} // namespace
