#include "editor/picture_view.h"
#include "editor/zoom.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"
#include "toolkit/row_list.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

// How a step is reached: by the View menu from the picture's own size (Zoom In when steps is
// positive, Zoom Out when negative), or by the Zoom 2X button.
struct StepCase {
    const char* name;
    int steps;
    bool byButton;
    const char* shown; // beside the position label
    ZoomFactor zoom;
};

void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << c.name;
}

// The picture pixel under a point of the view, worked out here: at twice the size Zoom 2X's own
// mapping, which makes every non-negative position even; at every other step the pixel the
// point lies on.
OutlinePoint expectedPixel(QPoint at, ZoomFactor zoom)
{
    if (zoom.isTwice())
        return {zoomMap(at.x()), zoomMap(at.y())};
    const auto under = [&](int v) { return static_cast<std::int32_t>(floorDiv(std::int64_t{v} * zoom.den, zoom.num)); };
    return {under(at.x()), under(at.y())};
}

std::string rectLine(OutlinePoint a, OutlinePoint b)
{
    return "<area shape=\"rect\" coords=\"" + std::to_string(a.x) + "," + std::to_string(a.y) + "," + std::to_string(b.x)
        + "," + std::to_string(b.y) + "\" href=\"\" target=\"\">";
}

class ZoomStepTest : public ProgramTest, public testing::WithParamInterface<StepCase> {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
        loadWhitePicture({400, 300});
        drawWithSolidRedLines();
        const StepCase& c = GetParam();
        if (c.byButton)
            clickButton(form->btzoom);
        for (int k = 0; k < c.steps; ++k)
            form->ZoomIn1->trigger();
        for (int k = 0; k > c.steps; --k)
            form->ZoomOut1->trigger();
        ASSERT_EQ(form->mz->text(), c.shown);
        ASSERT_EQ(form->btzoom->isChecked(), c.zoom.isTwice());
    }

    // A point of the view over the middle of the picture's pixel, wherever the zoom puts it.
    QPoint over(int x, int y) const { return form->pic->shownAt(QPoint(x, y)); }

    // The pointer moved over the picture with no button held, straight to the view.
    void hover(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, form->pic->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(form->pic, &move);
    }
};

TEST_P(ZoomStepTest, ClicksDrawAtThePixelUnderThePointerAndTheLabelShowsIt)
{
    const ZoomFactor zoom = GetParam().zoom;
    const QPoint first(37, 21);
    const QPoint second = QPoint(91, 70) * 2;
    hover(first);
    const OutlinePoint a = expectedPixel(first, zoom);
    EXPECT_EQ(form->mp->text(), QString("(%1,%2)").arg(a.x).arg(a.y));
    EXPECT_EQ(form->mz->text(), GetParam().shown);

    clickButton(form->btrec);
    clickPicture(first.x(), first.y());
    answerProperties({"r", "", ""});
    clickPicture(second.x(), second.y());
    ASSERT_EQ(shapeCount(), 1);
    EXPECT_EQ(probe().lines().front(), rectLine(a, expectedPixel(second, zoom)));
}

TEST_P(ZoomStepTest, AMoveDragAndAHandleDragEndWhereThePointerEnds)
{
    const ZoomFactor zoom = GetParam().zoom;
    openShapes({{"RECT r", rectLine({40, 30}, {120, 90})}});
    form->obj->setCurrentRow(0);

    // The corner follows the pointer's travel in picture pixels, from the pixel under the press
    // to the one under the release, which from the actual size up puts it under the pointer; at
    // twice the size it moves by half the travel, as a move does.
    const QPoint corner = over(120, 90);
    const QPoint to = corner + QPoint(23, 17);
    pressPicture(corner.x(), corner.y());
    movePicture(to.x(), to.y());
    releasePicture(to.x(), to.y());
    const OutlinePoint pressed = expectedPixel(corner, zoom);
    const OutlinePoint released = expectedPixel(to, zoom);
    const OutlinePoint reached = zoom.isTwice() ? OutlinePoint{120 + half(23), 90 + half(17)}
                                                : OutlinePoint{120 + released.x - pressed.x, 90 + released.y - pressed.y};
    if (zoom.num >= zoom.den && !zoom.isTwice()) {
        EXPECT_EQ(reached.x, released.x);
    }
    EXPECT_EQ(probe().lines().front(), rectLine({40, 30}, reached));

    clickButton(form->btmove);
    ASSERT_TRUE(form->btmove->isChecked());
    const QPoint from = over(60, 50);
    const QPoint end = from + QPoint(-13, 29);
    pressPicture(from.x(), from.y());
    movePicture(end.x(), end.y());
    releasePicture(end.x(), end.y());
    const OutlinePoint start = expectedPixel(from, zoom);
    const OutlinePoint stop = expectedPixel(end, zoom);
    const OutlinePoint moved = zoom.isTwice() ? OutlinePoint{half(-13), half(29)}
                                              : OutlinePoint{stop.x - start.x, stop.y - start.y};
    EXPECT_EQ(probe().lines().front(),
              rectLine({40 + moved.x, 30 + moved.y}, {reached.x + moved.x, reached.y + moved.y}));
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ZoomStepTest,
    testing::Values(StepCase{"AnEighth", -5, false, "12.5%", {1, 8}}, StepCase{"AThird", -3, false, "33%", {1, 3}},
                    StepCase{"ActualSize", 0, false, "100%", {1, 1}},
                    StepCase{"TwiceByTheButton", 0, true, "200%", {2, 1}},
                    StepCase{"TwiceByTheMenu", 2, false, "200%", {2, 1}},
                    StepCase{"FourTimes", 4, false, "400%", {4, 1}}, StepCase{"EightTimes", 6, false, "800%", {8, 1}}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

using ZoomTest = ProgramTest;

// The pixel under the pointer stays under it, step after step, in and out.
TEST_F(ZoomTest, CtrlWithTheWheelZoomsAboutThePointer)
{
    start();
    form->resize(800, 600);
    loadWhitePicture({1600, 1200});
    QWidget* viewport = form->sb->viewport();
    const QPoint pointer(viewport->width() / 2 + 31, viewport->height() / 2 - 17);
    const auto pixelUnderPointer = [&] { return form->pic->pictureAt(form->pic->mapFrom(viewport, pointer)); };
    form->sb->horizontalScrollBar()->setValue(300);
    form->sb->verticalScrollBar()->setValue(200);
    const OutlinePoint before = pixelUnderPointer();
    // Out to where the picture still overflows the view, so that it can be scrolled to stay.
    for (const int turn : {120, 120, 120, -120, -120, -120, -120}) {
        QWheelEvent wheel(pointer, viewport->mapToGlobal(pointer), {}, QPoint(0, turn), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        const OutlinePoint after = pixelUnderPointer();
        EXPECT_LE(std::abs(after.x - before.x), 1) << form->mz->text().toStdString();
        EXPECT_LE(std::abs(after.y - before.y), 1) << form->mz->text().toStdString();
    }
    EXPECT_EQ(form->mz->text(), "67%");
}

TEST_F(ZoomTest, FitPictureShowsTheWholePictureAndActualSizeGoesBack)
{
    start();
    loadWhitePicture({1600, 1200});
    form->FitPicture1->trigger();
    const QSize space = form->sb->maximumViewportSize();
    EXPECT_LE(form->pic->width(), space.width());
    EXPECT_LE(form->pic->height(), space.height());
    EXPECT_TRUE(form->pic->width() >= space.width() - 2 || form->pic->height() >= space.height() - 2);
    form->ActualSize1->trigger();
    EXPECT_EQ(form->pic->size(), QSize(1600, 1200));
    EXPECT_EQ(form->mz->text(), "100%");
}

} // namespace
