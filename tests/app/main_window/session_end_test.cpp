#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"

#include <QDir>
#include <QFileDialog>

namespace {

class SessionEndTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
        writeBytes("work.map", "RECT a\r\n;!;\r\n<area shape=\"rect\" coords=\"1,2,3,4\" href=\"u\" target=\"\">\r\n");
        openMap(folder.filePath("work.map"));
        touchShapes();
    }

    QStringList mapFiles() const { return QDir(folder.path()).entryList({"*.map"}); }
};

// The session may end without asking only when the manager gives no leave to ask: then
// nothing is written and the unsaved shapes stay unsaved.
TEST_F(SessionEndTest, WithoutLeaveToAskNothingIsAskedOrWritten)
{
    EXPECT_TRUE(form->commitSessionData(false));
    EXPECT_TRUE(probe().unsavedChanges());
    EXPECT_EQ(mapFiles(), QStringList({"work.map"}));
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
}

TEST_F(SessionEndTest, WithLeaveToAskTheCloseQueryDecides)
{
    struct Case {
        const char* answer; // a button, or nullptr for the box's own close button
        bool sessionMayEnd;
    };
    for (const Case c : {Case{"no", true}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.answer ? c.answer : "close box");
        QString question;
        if (c.answer)
            answerConfirm(c.answer, &question);
        else
            closeConfirm(&question);
        EXPECT_EQ(form->commitSessionData(true), c.sessionMayEnd);
        EXPECT_EQ(question, "The Area Map in progress has not been saved.  Save now?");
        EXPECT_TRUE(form->isVisible());
    }
    EXPECT_EQ(mapFiles(), QStringList({"work.map"}));
}

// Saved when the session ends, the shapes are saved: should the program stay, it has nothing
// more to ask.
TEST_F(SessionEndTest, ShapesSavedAtTheEndOfTheSessionAreSaved)
{
    answerConfirm("yes");
    answerNextFileDialog([this](QFileDialog* dialog) { chooseFile(dialog, folder.filePath("at-end.map")); });
    EXPECT_TRUE(form->commitSessionData(true));
    EXPECT_EQ(mapFiles(), QStringList({"at-end.map", "work.map"}));
    EXPECT_FALSE(probe().unsavedChanges());
}

} // namespace
