#include "editor/area_properties_dialog.h"
#include "tests/support/modal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <ostream>

namespace {

struct TypedTarget {
    const char* name;
    const char* typed;
    friend void PrintTo(const TypedTarget& t, std::ostream* out) { *out << t.typed; }
};

class TargetTyping : public testing::TestWithParam<TypedTarget> {};

// The list offers the targets in capitals; a target typed in other letters is meant as typed.
TEST_P(TargetTyping, KeepsTheTextAsTypedThroughOk)
{
    const char* typed = GetParam().typed;
    Tfprop prop;
    answerNextModal(
        [&prop, typed](QWidget*) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&prop));
            QLineEdit* box = prop.target->lineEdit();
            QTest::mouseClick(box, Qt::LeftButton);
            EXPECT_TRUE(box->hasFocus());
            QTest::keyClicks(box, typed);
            QTest::mouseClick(prop.BitBtn1, Qt::LeftButton);
        },
        [&prop](QWidget* modal) { return modal == &prop; });
    EXPECT_EQ(prop.exec(), QDialog::Accepted);
    EXPECT_EQ(prop.target->lineEdit()->text(), QString(typed));
}

INSTANTIATE_TEST_SUITE_P(ListedInOtherCase, TargetTyping,
                         testing::Values(TypedTarget{"Self", "_self"}, TypedTarget{"Blank", "_blank"},
                                         TypedTarget{"Parent", "_parent"}, TypedTarget{"Top", "_top"}),
                         [](const testing::TestParamInfo<TypedTarget>& info) { return info.param.name; });

// A name that would split its area map record is refused when OK is pressed, and the dialog
// stays open for it to be mended; a name the record keeps is taken.
TEST(AreaPropertiesNameTest, ANameThatWouldSplitItsRecordIsRefusedOnOk)
{
    Tfprop prop;
    std::vector<bool> openAfterOk;
    answerNextModal([&](QWidget*) {
        for (const char* typed : {"Hurry;!", "a;!;b", "Hurry;"}) {
            prop.nam->setText(typed);
            prop.BitBtn1->click();
            openAfterOk.push_back(prop.isVisible());
        }
    });
    ErrorRecorder::messages().clear();
    EXPECT_EQ(prop.exec(), QDialog::Accepted);
    EXPECT_EQ(openAfterOk, std::vector<bool>({true, true, false}));
    EXPECT_EQ(ErrorRecorder::messages(), QStringList({nameSplitsRecordMessage, nameSplitsRecordMessage}));
    EXPECT_EQ(prop.nam->text(), "Hurry;");
}

// Centred the first time; afterwards it opens where the user last left it.
TEST(AreaPropertiesPlaceTest, ReopensWhereItWasLeft)
{
    Tfprop prop;
    QPoint firstPlace;
    answerNextModal([&](QWidget*) {
        firstPlace = prop.pos();
        // As the window manager moves it: through the window, not the widget.
        prop.windowHandle()->setPosition(prop.windowHandle()->position() + QPoint(37, 23));
        QTest::qWait(20);
        prop.BitBtn2->click();
    });
    prop.exec();
    const QPoint left = prop.pos();
    EXPECT_EQ(left, firstPlace + QPoint(37, 23));
    for (int showing = 0; showing < 2; ++showing) {
        QPoint shownAt;
        answerNextModal([&](QWidget*) {
            shownAt = prop.pos();
            prop.BitBtn1->click();
        });
        prop.exec();
        EXPECT_EQ(shownAt, left);
    }
}

// Every showing starts in the name with its text selected, so that Enter after a click on OK
// last time does not confirm the old values unseen, and typing replaces the name.
TEST(AreaPropertiesFocusTest, EveryShowingStartsInTheNameWithItsTextSelected)
{
    Tfprop prop;
    prop.nam->setText("old name");
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        QWidget* focused = nullptr;
        QString selected;
        answerNextModal([&](QWidget*) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&prop));
            focused = prop.focusWidget();
            selected = prop.nam->selectedText();
            QTest::mouseClick(prop.BitBtn2, Qt::LeftButton);
        });
        prop.exec();
        EXPECT_EQ(focused, prop.nam);
        EXPECT_EQ(selected, "old name");
    }
    answerNextModal([&](QWidget*) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&prop));
        QTest::keyClicks(prop.focusWidget(), "new");
        QTest::keyClick(prop.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(prop.exec(), QDialog::Accepted);
    EXPECT_EQ(prop.nam->text(), "new");
}

} // namespace
