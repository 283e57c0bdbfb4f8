#include "app/grid_settings_dialog.h"
#include "app/settings_store.h"
#include "editor/picture_view.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"
#include "toolkit/row_list.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

constexpr QRgb white = 0xFFFFFFFF;

// The grid, snapping and Shift, at the picture's own size and at twice it.
class PlacingTest : public ProgramTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
        drawWithSolidRedLines();
        loadWhitePicture({200, 150});
        if (GetParam() == 2)
            form->btzoom->click();
    }

    // A point of the view over the middle of a picture pixel, at the zoom shown.
    QPoint over(int x, int y) const { return form->pic->shownAt(QPoint(x, y)); }

    void click(int x, int y, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseMove(form->pic, over(x, y));
        QTest::mouseClick(form->pic, Qt::LeftButton, modifiers, over(x, y));
    }

    void drawRectangle(OutlinePoint a, OutlinePoint b, Qt::KeyboardModifiers modifiers = {})
    {
        clickButton(form->btrec);
        click(a.x, a.y);
        answerProperties({"r", "", ""});
        click(b.x, b.y, modifiers);
    }

    std::string lastCoords() const
    {
        const std::string line = probe().lines().back();
        const std::size_t start = line.find("coords=\"") + 8;
        return line.substr(start, line.find('"', start) - start);
    }

    // Whether the view shows anything but the white picture over the picture pixels.
    bool drawnOver(QRect pixels) const
    {
        const QImage shown = form->pic->grab().toImage();
        const QRect screen(form->pic->shownAt(QPoint(pixels.left(), pixels.top())),
                           form->pic->shownAt(QPoint(pixels.right(), pixels.bottom())));
        for (int y = screen.top(); y <= screen.bottom(); ++y)
            for (int x = screen.left(); x <= screen.right(); ++x)
                if (shown.pixel(x, y) != white)
                    return true;
        return false;
    }

    // Whether the ring of a place mark shows around the picture pixel: its right side, where
    // nothing else is drawn in these tests.
    bool markedAt(int x, int y) const
    {
        const QImage shown = form->pic->grab().toImage();
        const QPoint middle = form->pic->shownAt(QPoint(x, y));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = 4; dx <= 5; ++dx)
                if (shown.pixel(middle.x() + dx, middle.y() + dy) != white)
                    return true;
        return false;
    }

    std::string stored(const char* name) const
    {
        return SettingsStore(folder.filePath("config")).read(std::string("Editor/") + name);
    }
};

TEST_P(PlacingTest, TheGridShowsItsLinesWhereTheyAreFarEnoughApartAndIsRemembered)
{
    EXPECT_FALSE(drawnOver({0, 0, 200, 150}));
    form->ShowGrid1->trigger();
    EXPECT_TRUE(form->ShowGrid1->isChecked());
    EXPECT_EQ(stored("ShowGrid"), "1");
    // Lines every 10 pixels from 0: the pixels between them stay as they were.
    EXPECT_TRUE(drawnOver({10, 3, 1, 1}));
    EXPECT_TRUE(drawnOver({3, 20, 1, 1}));
    EXPECT_FALSE(drawnOver({11, 11, 8, 8}));

    // Three pixels apart, the lines show at twice the size only.
    answerNextModal([](QWidget* modal) {
        auto* dialog = static_cast<GridSettingsDialog*>(modal);
        dialog->spacing->setValue(3);
        dialog->originX->setValue(1);
        dialog->okButton->click();
    });
    form->GridSettings1->trigger();
    EXPECT_EQ(stored("GridSpacing"), "3");
    EXPECT_EQ(stored("GridOrigin"), "1,0");
    EXPECT_EQ(drawnOver({2, 2, 20, 20}), GetParam() == 2);

    form->ShowGrid1->trigger();
    EXPECT_FALSE(drawnOver({0, 0, 200, 150}));
    EXPECT_EQ(stored("ShowGrid"), "0");
}

TEST_P(PlacingTest, SnapToGridPlacesClicksAndMovesOnTheGridUnlessCtrlIsHeld)
{
    form->SnapToGrid1->trigger();
    drawRectangle({13, 17}, {38, 44});
    EXPECT_EQ(lastCoords(), "10,20,40,40");
    drawRectangle({13, 17}, {38, 44}, Qt::ControlModifier);
    EXPECT_EQ(lastCoords(), "10,20,38,44");

    // Move Shape takes the first point to the grid point nearest where the drag takes it.
    form->obj->setCurrentRow(0);
    form->btmove->click();
    QTest::mousePress(form->pic, Qt::LeftButton, {}, over(100, 100));
    QTest::mouseMove(form->pic, over(123, 104));
    QTest::mouseRelease(form->pic, Qt::LeftButton, {}, over(123, 104));
    EXPECT_EQ(probe().lines()[0].substr(0, 47), "<area shape=\"rect\" coords=\"30,20,60,40\" href=\"\"");
}

TEST_P(PlacingTest, SnapToAreasTakesANearVertexOrEdgeAndMarksItBeforeTheClick)
{
    drawRectangle({50, 50}, {100, 100});
    form->SnapToAreas1->trigger();
    EXPECT_EQ(stored("SnapToAreas"), "1");
    form->btpoly->click();
    QTest::mouseMove(form->pic, over(102, 52));
    EXPECT_TRUE(markedAt(100, 50)) << "the mark on the corner";
    QTest::mouseMove(form->pic, over(150, 20));
    EXPECT_FALSE(markedAt(100, 50));
    // Even pixels: at twice the size a click lands on one.
    click(102, 52);  // the corner
    click(102, 76);  // the right side
    click(150, 20);  // nothing near
    click(98, 130, Qt::ControlModifier);
    answerProperties({"p", "", ""});
    form->btnone->click();
    EXPECT_EQ(lastCoords(), "100,50,100,76,150,20,98,130");
}

TEST_P(PlacingTest, ShiftMakesSquaresRightAnglesAndKeepsProportions)
{
    drawRectangle({20, 20}, {50, 32}, Qt::ShiftModifier);
    EXPECT_EQ(lastCoords(), "20,20,50,50");

    form->btpoly->click();
    click(100, 100);
    click(140, 104, Qt::ShiftModifier);
    click(150, 144, Qt::ShiftModifier);
    answerProperties({"p", "", ""});
    form->btnone->click();
    EXPECT_EQ(lastCoords(), "100,100,140,100,152,144");

    // The rectangle's corner dragged with Shift keeps it square.
    form->obj->setCurrentRow(0);
    QTest::mouseMove(form->pic, over(50, 50));
    QTest::mousePress(form->pic, Qt::LeftButton, {}, over(50, 50));
    QTest::mouseEvent(QTest::MouseMove, form->pic, Qt::NoButton, Qt::ShiftModifier, over(70, 56));
    QTest::mouseRelease(form->pic, Qt::LeftButton, Qt::ShiftModifier, over(70, 56));
    EXPECT_EQ(probe().lines()[0].substr(0, 47), "<area shape=\"rect\" coords=\"20,20,70,70\" href=\"\"");
}

INSTANTIATE_TEST_SUITE_P(Zooms, PlacingTest, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return info.param == 1 ? "ActualSize" : "Twice"; });

} // namespace
