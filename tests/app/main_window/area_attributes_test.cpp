#include "editor/area_attributes_dialog.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"
#include "toolkit/row_list.h"

#include <QAction>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

class AreaAttributesTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
        loadWhitePicture();
        openShapes({{"RECT r", opening + " ALT='R &amp; S' data-x = 1 hidden>"}});
        form->obj->setCurrentRow(0);
    }

    // Answers the dialog: records its rows, lets steps change them, and presses OK after each
    // step; Cancel after the last when cancel is set.
    void answerAttributes(std::vector<std::function<void(AreaAttributesDialog&)>> steps, bool cancel,
                          QStringList* shown)
    {
        answerNextModal(
            [steps, cancel, shown](QWidget* modal) {
                auto& dialog = *static_cast<AreaAttributesDialog*>(modal);
                for (int row = 0; row < dialog.table->rowCount(); ++row)
                    *shown << dialog.table->item(row, 0)->text() + "=" + dialog.table->item(row, 1)->text();
                for (const auto& step : steps) {
                    step(dialog);
                    dialog.okButton->click();
                }
                if (cancel)
                    dialog.cancelButton->click();
            },
            [](QWidget* modal) { return qobject_cast<AreaAttributesDialog*>(modal) != nullptr; });
    }

    const std::string opening = "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"u\" target=\"t\"";
};

// Rows left alone keep their bytes; a changed value, a removed row and an added one make one step.
TEST_F(AreaAttributesTest, RowsAreChangedAddedAndRemovedAsOneStep)
{
    QStringList shown;
    answerAttributes({[](AreaAttributesDialog& dialog) {
                         dialog.table->item(1, 1)->setText("2");
                         dialog.table->setCurrentCell(2, 0);
                         dialog.removeButton->click();
                         dialog.addButton->click();
                         dialog.table->item(2, 0)->setText("title");
                         dialog.table->item(2, 1)->setText("A \"big\" one");
                     }},
                     false, &shown);
    form->AreaAttributes1->trigger();
    EXPECT_EQ(shown, QStringList({"ALT=R &amp; S", "data-x=1", "hidden="}));
    EXPECT_EQ(probe().lines().at(0), opening + " ALT='R &amp; S' data-x=\"2\" title=\"A &quot;big&quot; one\">");
    form->Undo1->trigger();
    EXPECT_EQ(probe().lines().at(0), opening + " ALT='R &amp; S' data-x = 1 hidden>");
}

// A name the area cannot take is refused with the reason, and the dialog stays open; Cancel
// changes nothing.
TEST_F(AreaAttributesTest, ANameTheEditorSetsItselfIsRefused)
{
    QStringList shown;
    const QString undoBefore = form->Undo1->text();
    answerAttributes({[](AreaAttributesDialog& dialog) { dialog.table->item(0, 0)->setText("href"); },
                      [](AreaAttributesDialog& dialog) { dialog.table->item(0, 0)->setText("a b"); }},
                     true, &shown);
    form->AreaAttributes1->trigger();
    EXPECT_EQ(ErrorRecorder::messages(), QStringList({"The href of an area is set in its Map Area Properties.",
                                                      "\"a b\" is not an attribute name."}));
    EXPECT_EQ(probe().lines().at(0), opening + " ALT='R &amp; S' data-x = 1 hidden>");
    EXPECT_EQ(form->Undo1->text(), undoBefore);
}

} // namespace
