#include "editor/picture_view.h"
#include "tests/support/program_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <QWheelEvent>

namespace {

class TraceAreaTest : public ProgramTest {
protected:
    // A white picture with a green field, left and top at 40 and 30, 90 by 60 pixels, whose
    // top row is a lighter green.
    void loadFieldPicture()
    {
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int y = 30; y < 90; ++y)
            for (int x = 40; x < 130; ++x)
                picture.setPixel(x, y, y == 30 ? qRgb(40, 180, 60) : qRgb(20, 160, 40));
        loadImage(writePicture("field.png", picture, "png"));
    }

    // A point of the view over the middle of a picture pixel, at the zoom shown.
    QPoint over(int x, int y) const { return form->pic->shownAt(QPoint(x, y)); }

    void turnWheel(int notches, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* viewport = form->sb->viewport();
        const QPoint at(20, 20);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, QPoint(0, 120 * notches), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
};

const char* const fieldArea = "<area shape=\"poly\" coords=\"40,30,130,30,130,90,40,90\" href=\"f.html\" target=\"\">";

// At each zoom the click traces the field under it; Return or the next click asks for the
// properties and adds the polygon as one step.
TEST_F(TraceAreaTest, AClickTracesTheRegionUnderItAtEveryZoomAndItIsAddedAsOneStep)
{
    start();
    drawWithSolidRedLines();
    loadFieldPicture();
    const struct {
        const char* zoom;
        int zoomSteps;
        bool byReturn;
    } cases[] = {{"100%", 0, true}, {"200%", 2, false}, {"50%", -2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        form->ActualSize1->trigger();
        for (int k = 0; k < c.zoomSteps; ++k)
            form->ZoomIn1->trigger();
        for (int k = 0; k > c.zoomSteps; --k)
            form->ZoomOut1->trigger();
        ASSERT_EQ(form->mz->text(), c.zoom);
        form->TraceArea1->trigger();
        EXPECT_TRUE(form->TraceArea1->isChecked());
        EXPECT_FALSE(form->btnone->isChecked());

        clickPicture(over(100, 60).x(), over(100, 60).y());
        EXPECT_EQ(shapeCount(), 0);
        EXPECT_EQ(shownPicture().pixel(over(40, 30)), qRgb(255, 0, 0)) << "the traced outline is shown";

        answerProperties({"field", "f.html", ""});
        if (c.byReturn)
            QTest::keyClick(form->pic, Qt::Key_Return);
        else
            clickPicture(over(200, 150).x(), over(200, 150).y());
        ASSERT_EQ(shapeCount(), 1);
        EXPECT_EQ(probe().entries(), std::vector<std::string>{"POLY field"});
        EXPECT_EQ(probe().lines(), std::vector<std::string>{fieldArea});
        form->Undo1->trigger();
        EXPECT_EQ(shapeCount(), 0);
        form->TraceArea1->trigger();
        EXPECT_TRUE(form->btnone->isChecked());
    }
}

// The wheel sets the tolerance while the tool is at work: at 4 the field's lighter top row
// stays out; Ctrl with the wheel still zooms; Escape lets the traced outline go.
TEST_F(TraceAreaTest, TheWheelSetsTheToleranceShownBesideTheZoomAndEscapeLetsTheTraceGo)
{
    start();
    drawWithSolidRedLines();
    loadFieldPicture();
    EXPECT_EQ(form->mt->text(), "");
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->pic->setFocus();
    QTest::keyClick(form, Qt::Key_T);
    ASSERT_TRUE(form->TraceArea1->isChecked());
    EXPECT_EQ(form->mt->text(), "Tolerance: 32");
    turnWheel(-7);
    EXPECT_EQ(form->mt->text(), "Tolerance: 4");
    turnWheel(-3);
    EXPECT_EQ(form->mt->text(), "Tolerance: 0");
    turnWheel(1);
    turnWheel(1, Qt::ControlModifier);
    EXPECT_EQ(form->mt->text(), "Tolerance: 4");
    EXPECT_EQ(form->mz->text(), "150%");
    form->ActualSize1->trigger();

    clickPicture(100, 60);
    EXPECT_EQ(shownPicture().pixel(40, 31), qRgb(255, 0, 0));
    EXPECT_EQ(shownPicture().pixel(40, 30), qRgb(40, 180, 60)) << "the lighter row is left out";
    QTest::keyClick(form->pic, Qt::Key_Escape);
    EXPECT_EQ(shownPicture().pixel(40, 31), qRgb(20, 160, 40));
    answerProperties({"field", "", ""});
    clickPicture(100, 60);
    QTest::keyClick(form->pic, Qt::Key_Return);
    EXPECT_EQ(probe().lines(),
              std::vector<std::string>{"<area shape=\"poly\" coords=\"40,31,130,31,130,90,40,90\" href=\"\" target=\"\">"});

    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->pic->setFocus();
    QTest::keyClick(form, Qt::Key_T);
    EXPECT_FALSE(form->TraceArea1->isChecked());
    EXPECT_EQ(form->mt->text(), "");
    turnWheel(1);
    form->TraceArea1->trigger();
    EXPECT_EQ(form->mt->text(), "Tolerance: 4") << "the wheel scrolled instead";
    form->btrec->click();
    EXPECT_FALSE(form->TraceArea1->isChecked());
    EXPECT_EQ(form->mt->text(), "");
}

} // namespace
