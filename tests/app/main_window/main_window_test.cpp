/*
 * Checks what the main window offers once the program is up: captions, tool bar, menus, file
 * dialogs, start-up work, banner, splitter and narrow layout. The fixture gives the tests the
 * window as form, the other dialogs through windows, and inner state through probe(). Tests that
 * depend on the finished start-up call start() first, while the start-up test also reads the state
 * before that call. Modal dialogs are answered by handlers queued before the command that opens
 * them.
 */
#include "banner/gif_animator.h"
#include "editor/picture_view.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"
#include "toolkit/page_scroller.h"
#include "toolkit/pane_splitter.h"
#include "toolkit/row_list.h"

#include <QAction>
#include <QButtonGroup>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using MainWindowTest = ProgramTest;

TEST_F(MainWindowTest, TheFiveWindowsExistWithTheirCaptionsAndOnlyTheMainOneIsShown)
{
    start();
    EXPECT_EQ(form->windowTitle(), "Zelvorn Arvelle 1.0");
    EXPECT_EQ(windows->foptions->windowTitle(), "Options");
    EXPECT_EQ(windows->fprop->windowTitle(), "Map Area Properties");
    EXPECT_EQ(windows->fhtml->windowTitle(), "Zelvorn Arvelle");
    EXPECT_EQ(windows->fabout->windowTitle(), "About...");
    // The dialogs exist from start-up on and are only hidden, so they can be examined without
    // being opened. The object name in the message tells which one failed, as all share one line.
    for (QWidget* dialog : std::initializer_list<QWidget*>{windows->foptions.get(), windows->fprop.get(),
                                                            windows->fhtml.get(), windows->fabout.get()})
        EXPECT_FALSE(dialog->isVisible()) << dialog->objectName().toStdString();
}

TEST_F(MainWindowTest, TheToolBarHoldsEveryButtonWithItsHintPlaceAndState)
{
    // One row per button. The field left is the x position within the panel, and down is the
    // checked state.
    struct Expected {
        QToolButton* button;
        const char* hint;
        int left;
        bool enabled;
        bool checkable;
        bool down;
    };
    // The table is built before start(), but it holds only pointers and expected values; the
    // buttons' state is read in the loop, after start-up. No picture is loaded here, and the
    // drawing, zoom and move buttons are expected disabled.
    const Expected buttons[] = {
        {form->btload, "Load Image", 4, true, false, false},
        {form->SpeedButton1, "Load Map", 40, true, false, false},
        {form->btnone, "Deslect Tool", 82, true, true, true},
        {form->btpoly, "Polygon Tool", 121, false, true, false},
        {form->btrec, "Rectangle Tool", 159, false, true, false},
        {form->btcir, "Circle Tool", 197, false, true, false},
        {form->btzoom, "Zoom 2X", 235, false, true, false},
        {form->btmove, "Move Shape", 273, false, true, false},
        {form->SpeedButton6, "Clear Area Map", 315, true, false, false},
        {form->SpeedButton2, "Setup Options", 353, true, false, false},
        {form->SpeedButton4, "Generate HTML Code", 391, true, false, false},
        {form->SpeedButton3, "Help", 433, true, false, false},
    };
    start();
    for (const Expected& e : buttons) {
        // Adds the hint to each failure of this round, since the line number alone does not tell
        // the row.
        SCOPED_TRACE(e.hint);
        EXPECT_EQ(e.button->toolTip(), e.hint);
        // Every button has the same top and size, so the table lists only the left edge. Load
        // Image covers x 4 to 38 and Load Map begins at 40, which leaves one pixel between them.
        EXPECT_EQ(e.button->geometry(), QRect(e.left, 4, 35, 29));
        EXPECT_EQ(e.button->isEnabled(), e.enabled);
        EXPECT_EQ(e.button->isCheckable(), e.checkable);
        EXPECT_EQ(e.button->isChecked(), e.down);
        EXPECT_EQ(e.button->parentWidget(), form->panel9);
    }
    EXPECT_EQ(form->SpeedButton4->text(), "Html");
    EXPECT_FALSE(form->btload->icon().isNull());
    // Zoom and Move are toggles of their own; the four tools are one radio group.
    EXPECT_EQ(form->toolGroup->buttons().size(), 4);
    EXPECT_EQ(form->btzoom->group(), nullptr);
    EXPECT_EQ(form->btmove->group(), nullptr);
    EXPECT_EQ(form->mp->text(), "(0,0)");
    EXPECT_EQ(form->mp->geometry(), QRect(483, 11, 81, 13));
}

TEST_F(MainWindowTest, TheBandsHaveTheirSizesAndTheLowerPaneItsControls)
{
    start();
    EXPECT_EQ(form->Panel1->height(), 37);
    EXPECT_EQ(form->panel9->size(), QSize(575, 37));
    // This is the height before any dragging; the splitter test below counts from it.
    EXPECT_EQ(form->Panel3->height(), 93);
    EXPECT_EQ(form->Panel2->height(), 72);
    EXPECT_EQ(form->Splitter1->handleWidth(), 3);
    EXPECT_EQ(form->Panel8->width(), 133);
    EXPECT_EQ(form->Panel6->width(), 56);
    EXPECT_EQ(form->Label1->text(), "Current Area Shapes:");
    EXPECT_TRUE(form->Label1->font().bold());
    EXPECT_EQ(form->Label2->text(), "Temporary HTML Code View:");
    EXPECT_FALSE(form->cod->wordWrap());
    EXPECT_EQ(form->cod->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // With the bar always shown, the width left for the text does not change with the number of
    // lines.
    EXPECT_EQ(form->cod->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form->btedit->text(), "Edit");
    EXPECT_EQ(form->btedit->toolTip(), "Edit Shape");
    EXPECT_EQ(form->btedit->geometry(), QRect(7, 15, 43, 29));
    EXPECT_EQ(form->SpeedButton5->text(), "Delete");
    EXPECT_EQ(form->SpeedButton5->toolTip(), "Delete Shape");
    EXPECT_EQ(form->SpeedButton5->geometry(), QRect(7, 47, 43, 29));
}

TEST_F(MainWindowTest, TheMenuHasEveryItemWithItsAccessKey)
{
    EXPECT_EQ(form->File1->title(), "&File");
    // Separators become "-", so one list comparison covers the order, the grouping and the access
    // keys. QAction::text() keeps the ampersand that marks the key.
    QStringList file;
    for (QAction* action : form->File1->actions())
        file << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(file, QStringList({"&Load Image", "-", "&Open Map", "&Import HTML Map...", "Open &Recent", "&Save Map", "Sa&ve", "-", "E&xit"}));
    EXPECT_EQ(form->Help1->title(), "&Help");
    QStringList help;
    for (QAction* action : form->Help1->actions())
        help << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(help, QStringList({"Contents", "-", "About Arvelle"}));
}

// Each dialog is gone once answered: none is left to list a folder on a thread of its own.
TEST_F(MainWindowTest, EachFileDialogHasItsFiltersAndExtensionAndIsGoneWhenAnswered)
{
    // The settings are copied out while the dialog is open, because it no longer exists once the
    // command has returned.
    struct Asked {
        QStringList filters;
        QString suffix;
        QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
        QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
        bool confirmsOverwrite = true;
    };
    // The answer is queued first, since the command returns only after the dialog is closed. The
    // handler fills asked during that call.
    const auto ask = [this](const std::function<void()>& command) {
        Asked asked;
        answerNextFileDialog([&asked](QFileDialog* dialog) {
            // The Qt option is worded negatively, so it is inverted here. Rejecting the dialog
            // afterwards keeps the command from loading or saving a file.
            asked = {dialog->nameFilters(), dialog->defaultSuffix(), dialog->fileMode(), dialog->acceptMode(),
                     !dialog->testOption(QFileDialog::DontConfirmOverwrite)};
            dialog->reject();
        });
        command();
        // A dialog that was merely hidden for reuse would still be a child of the window and fail
        // here.
        EXPECT_TRUE(form->findChildren<QFileDialog*>().isEmpty()) << "a file dialog outlived its question";
        return asked;
    };

    const Asked picture = ask([this] { clickButton(form->btload); });
    EXPECT_EQ(picture.filters,
              QStringList({"All Pictures (*.gif *.jpg *.jpeg *.bmp *.ico *.wmf *.emf *.png *.webp *.tif *.tiff *.svg *.svgz"
                           " *.avif)",
                           "Gif (*.gif)", "Jpeg (*.jpg)", "PNG (*.png)", "WebP (*.webp)", "TIFF (*.tif *.tiff)",
                           "SVG (*.svg *.svgz)", "AVIF (*.avif)"}));
    EXPECT_EQ(picture.suffix, "");
    const Asked map = ask([this] { clickButton(form->SpeedButton1); });
    // Qt shows the filter's caption with its blanks simplified.
    EXPECT_EQ(map.filters, QStringList({"Area Map (*.map)"}));
    EXPECT_EQ(map.suffix, "map");
    EXPECT_EQ(map.fileMode, QFileDialog::ExistingFile);
    const Asked page = ask([this] { form->ImportHtmlMap1->trigger(); });
    EXPECT_EQ(page.filters, QStringList({"HTML Page (*.htm *.html)"}));
    // Unlike the map dialog above, this one also accepts a name that no file has; a missing page
    // is then reported by the import itself.
    EXPECT_EQ(page.fileMode, QFileDialog::AnyFile);
    const Asked save = ask([this] { form->Save1Click(); });
    EXPECT_EQ(save.acceptMode, QFileDialog::AcceptSave);
    EXPECT_EQ(save.suffix, "map");
    // The dialog does not ask before an existing file is chosen as the target.
    EXPECT_FALSE(save.confirmsOverwrite);
}

TEST_F(MainWindowTest, StartUpRunsTheDeferredInitialisationOnceAndDrawsNothing)
{
    // Before start() the timer is still pending and there is no banner list: that work waits for
    // Timer1.
    EXPECT_EQ(form->pic->size(), QSize(25, 25));
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(probe().bannerList(), nullptr);
    start();
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(probe().bannerDest(), "http://home.test");
    EXPECT_EQ(probe().bannerFile(), "zvban2.gif");
    // An assertion that stops the test, because the next line dereferences the pointer.
    ASSERT_NE(probe().bannerList(), nullptr);
    EXPECT_TRUE(probe().bannerList()->empty());
    EXPECT_EQ(form->pic->size(), QSize(1, 1));
    EXPECT_FALSE(form->pic->picture());
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());

    // The initialisation runs once: no second run replaces the list it made.
    const std::vector<std::string>* list = probe().bannerList();
    // qWait keeps the event loop running, which a timer needs in order to fire; a plain sleep
    // could not reveal a second run.
    QTest::qWait(50);
    EXPECT_EQ(probe().bannerList(), list);
}

TEST_F(MainWindowTest, TheBannerStripRunsTheBuiltInAnimatedBanner)
{
    start();
    EXPECT_EQ(form->ban->pictureSize(), QSize(468, 60));
    // A still picture has a single frame, so more than one is needed for anything to move.
    EXPECT_GT(form->ban->frameCount(), 1);
    EXPECT_TRUE(form->ban->animate());
    EXPECT_EQ(form->ban->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(MainWindowTest, TheSplitterKeepsTheLowerPaneAtLeastSixtyHigh)
{
    start();
    // Both arguments are changed in place. The requested 20 is raised to 60 and accept becomes
    // true, so a drag that goes too far stops at the limit instead of being refused.
    int size = 20;
    bool accept = false;
    form->Splitter1CanResize(size, accept);
    EXPECT_EQ(size, 60);
    EXPECT_TRUE(accept);

    // QSplitter keeps handle 0 hidden; handle 1 lies between the first two panes.
    QSplitterHandle* handle = form->Splitter1->handle(1);
    // The handle is 3 pixels high, so y 1 is its middle. Positions are relative to the handle, and
    // the same point serves again after it has moved.
    const QPoint grab(handle->width() / 2, 1);
    QTest::mousePress(handle, Qt::LeftButton, {}, grab);
    // Moving down shrinks the lower pane: 93 - 80 would leave 13, and the limit holds it at 60.
    QTest::mouseMove(handle, grab + QPoint(0, 80));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grab + QPoint(0, 80));
    EXPECT_EQ(form->Panel3->height(), 60);

    QTest::mousePress(handle, Qt::LeftButton, {}, grab);
    // Moving up by 40 from the limit gives 60 + 40 = 100; one pixel of rounding is allowed.
    QTest::mouseMove(handle, grab - QPoint(0, 40));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grab - QPoint(0, 40));
    EXPECT_NEAR(form->Panel3->height(), 100, 1);
}

TEST_F(MainWindowTest, TheToolBarScrollsWhenTheWindowIsNarrow)
{
    start();
    // The buttons' panel is 575 wide, so at 300 it does not fit and the forward button has to
    // appear. The wait lets the layout settle.
    form->resize(300, form->height());
    QTest::qWait(20);
    auto* forward = form->PageScroller1->findChild<QToolButton*>("scrollForward");
    ASSERT_NE(forward, nullptr);
    EXPECT_TRUE(forward->isVisible());
    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_GT(form->PageScroller1->position(), 0);
    // At 700 the whole panel fits again, and the button must go although the bar had been
    // scrolled.
    form->resize(700, form->height());
    QTest::qWait(20);
    EXPECT_FALSE(forward->isVisible());
}

} // namespace
