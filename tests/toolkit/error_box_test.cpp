/*
 * Follows an error thrown in a signal handler to the message the user sees. onSignal connects the
 * handler and catches what it throws, and ErrorBox passes the message to its presenter. In the
 * tests the presenter appends to the shared list in ErrorRecorder, so no box blocks the run; one
 * test removes the presenter to look at the real box.
 */
#include "tests/support/modal.h"
#include "toolkit/app_error.h"
#include "toolkit/error_box.h"
#include "toolkit/handler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class ErrorBoxTest : public testing::Test {
protected:
    // The list is shared by the whole process, so messages of earlier tests must go first.
    void SetUp() override { ErrorRecorder::messages().clear(); }
};

TEST_F(ErrorBoxTest, AnErrorInAClickHandlerEndsItAndShowsItsMessage)
{
    QPushButton button("go");
    int stepsRun = 0;
    // Each of the two clicks gets past the first increment only, so the count ends at 2 and not 4.
    // The second click also shows that the connection survives an error.
    onSignal(&button, &QPushButton::clicked, &button, [&] {
        ++stepsRun;
        throw AppError("'x' is not a valid integer value");
        ++stepsRun;
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(stepsRun, 2);
    EXPECT_EQ(ErrorRecorder::messages(),
              QStringList({"'x' is not a valid integer value", "'x' is not a valid integer value"}));
}

TEST_F(ErrorBoxTest, AnErrorInATimerHandlerIsShownAndTheLoopGoesOn)
{
    QTimer timer;
    timer.setSingleShot(true);
    onSignal(&timer, &QTimer::timeout, &timer, [] { throw AppError("Integer overflow"); });
    timer.start(0);
    bool later = false;
    // Fires after the failing timer, so it is reached only if the event loop is still running.
    QTimer::singleShot(20, [&] { later = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return later; }, 2000));
    EXPECT_EQ(ErrorRecorder::messages(), QStringList({"Integer overflow"}));
}

TEST_F(ErrorBoxTest, TheRealBoxIsModalCriticalWithTheProgramNameAndOk)
{
    // An empty presenter makes show open the message box itself.
    ErrorBox::setPresenter({});
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    answerNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons().size();
        box->button(QMessageBox::Ok)->click();
    });
    ErrorBox::show("Stream read error");
    // Recording must resume before the test ends; otherwise a later error would open a modal box
    // that nobody answers.
    ErrorBox::setPresenter([](const QString& message) { ErrorRecorder::messages().append(message); });
    EXPECT_EQ(title, "zvmapper");
    EXPECT_EQ(text, "Stream read error");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, 1);
}

} // namespace
