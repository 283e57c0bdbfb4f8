#include "tests/support/file_size_limit.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"
#include "toolkit/row_list.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

// The map file of the two shapes addTwoShapes() adds.
constexpr const char* twoShapesFile =
    "POLY roof top;!;<area shape=\"poly\" coords=\"1,2,3,4\" href=\"a;!;b\" target=\"_SELF\">\r\n"
    "RECT ;!;<area shape=\"rect\" coords=\"5,6,7,8\" href=\"\" target=\"\">\r\n";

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

    void addTwoShapes()
    {
        openShapes({
            {"POLY roof top", "<area shape=\"poly\" coords=\"1,2,3,4\" href=\"a;!;b\" target=\"_SELF\">"},
            {"RECT ", "<area shape=\"rect\" coords=\"5,6,7,8\" href=\"\" target=\"\">"},
        });
        touchShapes();
    }
};

TEST_F(MapCommandsTest, SaveThenOpenGivesBackTheSamePair)
{
    addTwoShapes();
    const std::vector<std::string> entries = probe().entries();
    const std::vector<std::string> lines = probe().lines();
    const QString path = folder.filePath("two.map");
    saveMap(path);
    EXPECT_FALSE(probe().unsavedChanges());
    EXPECT_EQ(fileBytes(path), twoShapesFile);

    answerConfirm("yes");
    clickButton(form->SpeedButton6);
    ASSERT_TRUE(probe().unsavedChanges());
    openMap(path);
    EXPECT_EQ(probe().entries(), entries);
    EXPECT_EQ(probe().lines(), lines);
    EXPECT_EQ(form->obj->count(), 2);
    EXPECT_EQ(probe().selectedShape(), -1);
    EXPECT_FALSE(probe().unsavedChanges());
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
    EXPECT_TRUE(probe().unsavedChanges());

    const QString path = folder.filePath("kept.map");
    saveMap(path);
    const QByteArray saved = fileBytes(path);
    // Another map, larger than the saved one and differing from its first byte on, so that
    // no part of it written over the old file can pass for the old file.
    openShapes({{"CIRC " + std::string(200, 'c'), "<area shape=\"circ\" coords=\"1,1,1\" href=\"\" target=\"\">"}});
    touchShapes();
    ErrorRecorder::messages().clear();
    {
        const FileSizeLimit full(static_cast<rlim_t>(saved.size()));
        saveMap(path);
    }
    EXPECT_EQ(ErrorRecorder::messages(), QStringList({"Stream write error"}));
    EXPECT_EQ(fileBytes(path), saved);
    EXPECT_TRUE(probe().unsavedChanges());
}

TEST_F(MapCommandsTest, OpenReadsLfAndCrFilesAndAnEmptyFile)
{
    const QString lf = writeBytes("lf.map", "POLY a;!;<l1>\nRECT b;!;<l2>");
    const QString cr = writeBytes("cr.map", "POLY a;!;<l1>\rRECT b;!;<l2>\r");
    for (const QString& path : {lf, cr}) {
        openMap(path);
        EXPECT_EQ(probe().entries(), (std::vector<std::string>{"POLY a", "RECT b"}));
        EXPECT_EQ(probe().lines(), (std::vector<std::string>{"<l1>", "<l2>"}));
    }
    touchShapes();
    ASSERT_TRUE(probe().unsavedChanges());
    openMap(writeBytes("empty.map", ""));
    EXPECT_EQ(shapeCount(), 0);
    EXPECT_FALSE(probe().unsavedChanges());
}

// The shapes of a map whose redraw fails are opened but not shown whole: the map stays unsaved,
// and closing the window asks about it.
TEST_F(MapCommandsTest, AMapWhoseRedrawFailsStaysUnsaved)
{
    addTwoShapes();
    openMap(writeBytes("bad.map", "RECT bad;!;<area shape=\"rect\" coords=\"1,x,3,4\" href=\"\" target=\"\">\r\n"));
    EXPECT_EQ(ErrorRecorder::messages(), QStringList({"'x' is not a valid integer value"}));
    EXPECT_EQ(probe().entries(), std::vector<std::string>({"RECT bad"}));
    QString question = "not asked";
    answerConfirm("cancel", &question);
    form->close();
    EXPECT_EQ(question, "The Area Map in progress has not been saved.  Save now?");
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MapCommandsTest, AMissingFileLeavesTheShapesAsTheyWere)
{
    addTwoShapes();
    answerNextFileDialog([this](QFileDialog* dialog) {
        // The dialog insists on an existing file; take it away after it was chosen.
        const QString path = writeBytes("gone.map", "POLY x;!;y\r\n");
        dialog->selectFile(path);
        QFile::remove(path);
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    clickButton(form->SpeedButton1);
    ASSERT_EQ(ErrorRecorder::messages().size(), 1);
    EXPECT_TRUE(ErrorRecorder::messages().front().startsWith("Cannot open file "));
    EXPECT_EQ(shapeCount(), 2);
    EXPECT_TRUE(probe().unsavedChanges());
}

TEST_F(MapCommandsTest, SaveMapIsOnlyEnabledWithShapes)
{
    form->File1Click();
    EXPECT_FALSE(form->Save1->isEnabled());
    addTwoShapes();
    emit form->File1->aboutToShow();
    EXPECT_TRUE(form->Save1->isEnabled());
}

// How the window is asked to close: the Exit command, or the window's own close.
struct Closing {
    const char* name;
    void (*close)(TForm1* form);
    friend void PrintTo(const Closing& c, std::ostream* out) { *out << c.name; }
};

struct CloseCase {
    const char* name;
    bool modified;
    // The button the question is answered with, "close" for its close button; null when not asked.
    const char* answer;
    // The save dialog's answer: a name in the folder, an absolute path, or "" to cancel; null when not shown.
    const char* saveAs;
    bool closes;
    bool saved;
    // The error shown, if any.
    const char* error;
    friend void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }
};

class CloseQuery : public MapCommandsTest, public testing::WithParamInterface<std::tuple<CloseCase, Closing>> {};

TEST_P(CloseQuery, AsksAboutUnsavedShapesAndClosesOnlyWhenAllowed)
{
    const auto& [c, closing] = GetParam();
    openShapes({
        {"POLY roof top", "<area shape=\"poly\" coords=\"1,2,3,4\" href=\"a;!;b\" target=\"_SELF\">"},
        {"RECT ", "<area shape=\"rect\" coords=\"5,6,7,8\" href=\"\" target=\"\">"},
    });
    if (c.modified)
        touchShapes();
    QString question = "not asked";
    if (c.answer && std::string(c.answer) == "close")
        closeConfirm(&question);
    else if (c.answer)
        answerConfirm(c.answer, &question);
    const QString path = c.saveAs && *c.saveAs ? QDir(folder.path()).filePath(c.saveAs) : QString();
    if (c.saveAs)
        answerFileDialog(path);

    closing.close(form);

    EXPECT_EQ(question, c.answer ? "The Area Map in progress has not been saved.  Save now?" : "not asked");
    EXPECT_EQ(form->isVisible(), !c.closes);
    // Closing ends the banner rotation's list with the window.
    EXPECT_EQ(probe().bannerList() == nullptr, c.closes);
    EXPECT_EQ(QDir(folder.path()).entryList({"*.map"}), c.saved ? QStringList({c.saveAs}) : QStringList());
    if (c.saved) {
        EXPECT_EQ(fileBytes(path), twoShapesFile);
    }
    EXPECT_EQ(ErrorRecorder::messages(), c.error ? QStringList({c.error}) : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseQuery,
    testing::Combine(testing::Values(CloseCase{"NotModified", false, nullptr, nullptr, true, false, nullptr},
                                     CloseCase{"No", true, "no", nullptr, true, false, nullptr},
                                     CloseCase{"QuestionClosed", true, "close", nullptr, false, false, nullptr},
                                     CloseCase{"Cancel", true, "cancel", nullptr, false, false, nullptr},
                                     CloseCase{"YesAndSaved", true, "yes", "at-close.map", true, true, nullptr},
                                     // The user asked to save and did not: the shapes stay.
                                     CloseCase{"YesAndSaveCancelled", true, "yes", "", false, false, nullptr},
                                     CloseCase{"YesAndSaveFailed", true, "yes", "/proc/self/x.map", false, false,
                                               "Cannot create file /proc/self/x.map"}),
                     testing::Values(Closing{"ByExit", [](TForm1* form) { form->Exit1->trigger(); }},
                                     Closing{"ByClose", [](TForm1* form) { form->close(); }})),
    [](const testing::TestParamInfo<CloseQuery::ParamType>& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

} // namespace
