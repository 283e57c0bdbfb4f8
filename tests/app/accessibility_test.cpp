/*
 * Checks what people using a keyboard or a screen reader depend on: names for picture buttons,
 * labels tied to fields, the Tab order of dialogs and keys that act as clicks. The tests share a
 * fixture that starts the program before each one, and most then inspect its live windows. The Tab
 * order is read by walking Qt's focus chain and compared with a list written out in the test.
 */
#include "app/options_dialog.h"
#include "editor/area_properties_dialog.h"
#include "output/html_code_dialog.h"
#include "tests/support/program_fixture.h"
#include "toolkit/colour_panel.h"
#include "toolkit/row_list.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

class AccessibilityTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // The base set-up comes before start(), and both before a test body, which dereferences
        // form or windows without checking them.
        ProgramTest::SetUp();
        start();
    }
};

// The names of the widgets Tab reaches in a window, in order, from its first one; a field's
// inner editor counts as the field.
QStringList tabOrderOf(QWidget* window, QWidget* first)
{
    QStringList order;
    QWidget* widget = first;
    // The focus chain is a ring, so the walk ends on coming back to the first widget; the body
    // runs once before that test. The limit of 30 counts names gathered, not steps.
    do {
        QWidget* parent = widget->parentWidget();
        // An editable combo box and its line edit are both in the chain; both give the combo box's
        // name, and the contains() check below drops the second.
        QWidget* field = parent && (parent->focusProxy() == widget || qobject_cast<QComboBox*>(parent)) ? parent : widget;
        const QString name = field->objectName() + ":" + field->metaObject()->className();
        // Visibility is asked relative to the window, so a dialog that has not been shown can
        // still be walked.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(window)
            && !order.contains(name))
            order.append(name);
        widget = widget->nextInFocusChain();
    } while (widget != first && order.size() < 30);
    return order;
}

TEST_F(AccessibilityTest, ButtonsThatShowOnlyAPictureAreNamedByTheirHints)
{
    int pictureOnly = 0;
    for (QToolButton* button : form->panel9->findChildren<QToolButton*>()) {
        if (!button->text().isEmpty() || button->icon().isNull())
            continue;
        SCOPED_TRACE(button->objectName().toStdString());
        ++pictureOnly;
        EXPECT_FALSE(button->toolTip().isEmpty());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), button->toolTip());
    }
    // The exact count keeps the test from passing when the loop finds no picture buttons, and
    // makes adding or removing one a deliberate change here.
    EXPECT_EQ(pictureOnly, 11);
}

TEST_F(AccessibilityTest, EveryLabelIsTheBuddyOfItsField)
{
    Tfprop& prop = *windows->fprop;
    Tfhtml& html = *windows->fhtml;
    Tfoptions& options = *windows->foptions;
    const struct {
        QLabel* label;
        QWidget* field;
    } pairs[] = {
        {form->Label1, form->obj},   {form->Label2, form->cod},   {prop.Label1, prop.nam},
        {prop.Label2, prop.URL},     {prop.Label3, prop.target},  {html.Label2, html.nam},
        {html.Label1, html.cod},     {html.Label3, html.fmt},    {options.Label2, options.bg}, {options.Label3, options.lc},
        {options.Label1, options.ls},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.label->text().toStdString());
        // Qt moves the focus to a label's buddy when the label's shortcut key is pressed.
        EXPECT_EQ(pair.label->buddy(), pair.field);
    }
}

TEST_F(AccessibilityTest, TabWalksEachDialogsFieldsInOrder)
{
    Tfprop& prop = *windows->fprop;
    Tfhtml& html = *windows->fhtml;
    Tfoptions& options = *windows->foptions;
    const struct {
        QWidget* window;
        QList<QWidget*> order;
    } dialogs[] = {
        {&prop, {prop.nam, prop.URL, prop.target, prop.BitBtn1, prop.BitBtn2}},
        {&html, {html.cod, html.BitBtn1, html.BitBtn2, html.BitBtn3, html.nam, html.fmt, html.BitBtn4}},
        {&options, {options.cbtrans, options.bg, options.lc, options.ls, options.BitBtn1, options.BitBtn2}},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.window->objectName().toStdString());
        QStringList expected;
        for (QWidget* widget : dialog.order)
            expected.append(widget->objectName() + ":" + widget->metaObject()->className());
        // The lists must match exactly, so an extra stop fails as surely as a missing or misplaced
        // one.
        EXPECT_EQ(tabOrderOf(dialog.window, dialog.order.front()), expected);
    }
}

TEST_F(AccessibilityTest, AColourPanelWithTheFocusOpensOnSpaceOrEnter)
{
    ColourPanel panel(nullptr);
    QSignalSpy clicks(&panel, &ColourPanel::clicked);
    // Four keys go in and three clicks are expected: A stands for keys that must do nothing.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_A})
        QTest::keyClick(&panel, key);
    EXPECT_EQ(clicks.count(), 3);
}

} // namespace
