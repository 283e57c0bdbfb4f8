/*
 * Opens the confirm box for real and answers it from inside its modal loop. Each test first hands
 * answerNextModal a function, then asks; the function gets the open box, reads or presses its
 * controls, and must close it, or the question would not return. The controls are found by object
 * name, so renaming one in the box breaks these tests.
 */
#include "tests/support/modal.h"
#include "toolkit/confirm_box.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The answer is arranged before the question, because ask returns only once the box is closed.
ConfirmBox::Answer askWith(const std::function<void(QWidget*)>& answer)
{
    answerNextModal(answer);
    return ConfirmBox::ask(nullptr, "Do you wish to clear the Area Map Shapes?");
}

TEST(ConfirmBoxTest, LooksLikeTheProgramsQuestion)
{
    QString title;
    QString question;
    bool iconShown = false;
    bool yesIsDefault = false;
    // What is checked later is copied out here, while the box is open; the click on No comes last
    // because it ends the box.
    askWith([&](QWidget* box) {
        title = box->windowTitle();
        question = box->findChild<QLabel*>("question")->text();
        iconShown = !box->findChild<QLabel*>("icon")->pixmap().isNull();
        yesIsDefault = box->findChild<QPushButton*>("yes")->isDefault();
        box->findChild<QPushButton*>("no")->click();
    });
    EXPECT_EQ(title, "Confirm");
    EXPECT_EQ(question, "Do you wish to clear the Area Map Shapes?");
    EXPECT_TRUE(iconShown);
    EXPECT_TRUE(yesIsDefault);
}

// Esc counts as No, but closing the window counts as Cancel, so a caller can tell a refusal from a
// dismissed question.
TEST(ConfirmBoxTest, TellsYesNoEscAndTheCloseButtonApart)
{
    EXPECT_EQ(askWith([](QWidget* box) { box->findChild<QPushButton*>("yes")->click(); }), ConfirmBox::Yes);
    EXPECT_EQ(askWith([](QWidget* box) { box->findChild<QPushButton*>("no")->click(); }), ConfirmBox::No);
    EXPECT_EQ(askWith([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }), ConfirmBox::Yes);
    EXPECT_EQ(askWith([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }), ConfirmBox::No);
    EXPECT_EQ(askWith([](QWidget* box) { box->close(); }), ConfirmBox::Cancel);
}

TEST(ConfirmBoxTest, OnlyAQuestionThatNeedsItHasACancelButton)
{
    // Starts as true, so the test also fails if the box never opened.
    bool plainHasCancel = true;
    askWith([&](QWidget* box) {
        plainHasCancel = box->findChild<QPushButton*>("cancel") != nullptr;
        box->close();
    });
    EXPECT_FALSE(plainHasCancel);
    QString label;
    answerNextModal([&](QWidget* box) {
        auto* cancel = box->findChild<QPushButton*>("cancel");
        ASSERT_NE(cancel, nullptr);
        label = cancel->text();
        cancel->click();
    });
    EXPECT_EQ(ConfirmBox::askWithCancel(nullptr, "Save now?"), ConfirmBox::Cancel);
    EXPECT_EQ(label, "Cancel");
    answerNextModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(ConfirmBox::askWithCancel(nullptr, "Save now?"), ConfirmBox::No);
}

} // namespace
