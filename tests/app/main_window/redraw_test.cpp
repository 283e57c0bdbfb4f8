#include "app/options_dialog.h"
#include "editor/picture_control.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"
#include "toolkit/handler.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

constexpr QRgb red = 0xFFFF0000;
constexpr QRgb white = 0xFFFFFFFF;

class RedrawTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
        QImage picture(120, 100, QImage::Format_RGB32);
        picture.fill(white);
        setImageCopy(picture);
        drawWithSolidRedLines();
    }

    void add(const char* entry, const char* line) { form->shapes.append(entry, line); }
};

TEST_F(RedrawTest, DrawsEachKindsEdgesAndLeavesTheInsideAlone)
{
    add("RECT r", "<area shape=\"rect\" coords=\"50,40,10,20\" href=\"\" target=\"\">");
    add("POLY p", "<area shape=\"poly\" coords=\"70,10,110,10,110,50\" href=\"\" target=\"\">");
    add("CIRC c", "<area shape=\"circ\" coords=\"60,75,15\" href=\"\" target=\"\">");
    add("circ lower case is not drawn", "<area shape=\"circ\" coords=\"20,80,10\" href=\"\" target=\"\">");
    form->RedrawAreas(0, 0);
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());

    // Rectangle: all four edges, nothing inside.
    EXPECT_EQ(displayPixel(10, 30), red);
    EXPECT_EQ(displayPixel(50, 30), red);
    EXPECT_EQ(displayPixel(30, 20), red);
    EXPECT_EQ(displayPixel(30, 40), red);
    EXPECT_EQ(displayPixel(30, 30), white);
    // Polygon: two sides and the closing edge back to the first point.
    EXPECT_EQ(displayPixel(90, 10), red);
    EXPECT_EQ(displayPixel(110, 30), red);
    EXPECT_EQ(displayPixel(90, 30), red);
    EXPECT_EQ(displayPixel(105, 20), white);
    // Circle: a hollow outline of its radius.
    EXPECT_TRUE(displayHasNear(45, 75, red));
    EXPECT_TRUE(displayHasNear(75, 75, red));
    EXPECT_TRUE(displayHasNear(60, 60, red));
    EXPECT_EQ(displayPixel(60, 75), white);
    EXPECT_EQ(displayPixel(52, 75), white);
    // An unknown kind is not drawn.
    EXPECT_EQ(displayPixel(10, 80), white);
    EXPECT_EQ(displayPixel(30, 80), white);
    // The clean copy is never drawn on.
    EXPECT_EQ(form->imageCopy->pixel(10, 30), white);
}

TEST_F(RedrawTest, AMalformedLineStopsTheRedrawAtThatShape)
{
    add("RECT first", "<area shape=\"rect\" coords=\"10,10,30,30\" href=\"\" target=\"\">");
    add("POLY broken", "<area shape=\"poly\" coords=\"1,x,5,5\" href=\"\" target=\"\">");
    add("RECT third", "<area shape=\"rect\" coords=\"60,60,90,90\" href=\"\" target=\"\">");
    form->obj->setCurrentRow(2);
    form->movedLine = "before";
    form->circleDragging = true;
    form->circleX = 100;
    form->circleY = 20;
    form->dragX = 110;
    form->dragY = 20;
    EXPECT_THROW(form->RedrawAreas(0, 0), std::exception);
    EXPECT_EQ(displayPixel(10, 20), red);
    EXPECT_EQ(displayPixel(60, 75), white);
    EXPECT_EQ(displayPixel(90, 20), white);
    EXPECT_EQ(form->movedLine, "before");
}

TEST_F(RedrawTest, AMalformedLineReachesTheErrorBoxThroughAHandler)
{
    add("POLY broken", "<area shape=\"poly\" coords=\"\" href=\"\" target=\"\">");
    QPushButton redraw("Redraw");
    onSignal(&redraw, &QPushButton::clicked, form, [this] { form->RedrawAreas(0, 0); });
    redraw.show();
    QTest::mouseClick(&redraw, Qt::LeftButton);
    EXPECT_EQ(ErrorRecorder::messages(), QStringList({"List index out of bounds (0)"}));
}

TEST_F(RedrawTest, OnlyTheSelectedShapeMovesAndMovedLineDescribesIt)
{
    add("RECT still", "<area shape=\"rect\" coords=\"10,10,20,20\" href=\"a\" target=\"b\">");
    add("RECT moved", "<area shape=\"rect\" coords=\"40,40,60,60\" href=\"c\" target=\"d\">");
    form->obj->setCurrentRow(1);
    form->RedrawAreas(5, -5);
    EXPECT_EQ(form->movedLine, "<area shape=\"rect\" coords=\"35,45,55,65\" href=\"c\" target=\"d\">");
    EXPECT_EQ(displayPixel(15, 10), red);
    EXPECT_EQ(displayPixel(45, 45), red);
    EXPECT_EQ(displayPixel(45, 40), white);
    EXPECT_EQ(form->shapes.line(1), "<area shape=\"rect\" coords=\"40,40,60,60\" href=\"c\" target=\"d\">");
}

TEST_F(RedrawTest, UnderZoomTheOffsetIsHalvedAwayFromZero)
{
    add("CIRC c", "<area shape=\"circ\" coords=\"50,50,+10\" href=\"\" target=\"\">");
    form->obj->setCurrentRow(0);
    form->btzoom->setChecked(true);
    form->RedrawAreas(3, -3);
    EXPECT_EQ(form->movedLine, "<area shape=\"circ\" coords=\"48,52,+10\" href=\"\" target=\"\">");
    form->RedrawAreas(1, 0);
    EXPECT_EQ(form->movedLine, "<area shape=\"circ\" coords=\"49,50,+10\" href=\"\" target=\"\">");
}

TEST_F(RedrawTest, WithoutASelectionMovedLineStaysAsItWas)
{
    add("POLY p", "<area shape=\"poly\" coords=\"1,2,3,4\" href=\"\" target=\"\">");
    form->movedLine = "kept";
    form->RedrawAreas(7, 7);
    EXPECT_EQ(form->movedLine, "kept");
}

TEST_F(RedrawTest, TheRubberBandIsDrawnLastWithoutOffsets)
{
    add("RECT r", "<area shape=\"rect\" coords=\"0,0,119,99\" href=\"\" target=\"\">");
    form->obj->setCurrentRow(0);
    form->circleDragging = true;
    form->circleX = 60;
    form->circleY = 50;
    form->dragX = 70;
    form->dragY = 30;
    form->RedrawAreas(40, 40);
    EXPECT_TRUE(displayHasNear(60, 30, red));
    EXPECT_TRUE(displayHasNear(40, 50, red));
    EXPECT_EQ(displayPixel(60, 50), white);
    form->circleDragging = false;
    form->RedrawAreas(0, 0);
    EXPECT_EQ(displayPixel(60, 30), white);
}

TEST_F(RedrawTest, WithoutAnImageNothingIsDrawnAndNothingFails)
{
    form->imageCopy.reset();
    add("POLY p", "<area shape=\"poly\" coords=\"1,2,3,4\" href=\"\" target=\"\">");
    form->obj->setCurrentRow(0);
    form->RedrawAreas(1, 1);
    EXPECT_TRUE(form->pic->bitmap().image().isNull());
    EXPECT_EQ(form->movedLine, "<area shape=\"poly\" coords=\"0,1,2,3\" href=\"\" target=\"\">");
}

TEST_F(RedrawTest, EveryRedrawStartsFromTheCleanCopyInTheSameMemory)
{
    add("RECT r", "<area shape=\"rect\" coords=\"10,10,20,20\" href=\"\" target=\"\">");
    form->obj->setCurrentRow(0);
    form->RedrawAreas(0, 0);
    const uchar* memory = form->pic->bitmap().image().constBits();
    form->RedrawAreas(-50, 0);
    EXPECT_EQ(form->pic->bitmap().image().constBits(), memory);
    EXPECT_EQ(displayPixel(10, 15), white);
    EXPECT_EQ(displayPixel(60, 15), red);
}

} // namespace
