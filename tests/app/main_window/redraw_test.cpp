/*
 * Drives the real main window with clicks, drags and menu actions, then reads back the pixels it
 * shows over a loaded picture. Shapes come as pairs: an entry whose first word gives the kind, and
 * an area line that holds the coordinates. The smaller tests probe single pixels whose colour
 * follows from those coordinates. The larger ones paint the same list on a Canvas of their own and
 * compare the images. A drag's offset is the press point minus the pointer, it is subtracted from
 * the coordinates, and the recorded line takes it only on release.
 */
#include "tests/support/canvas.h"
#include "editor/outline_painter.h"
#include "editor/picture_view.h"
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"
#include "tests/support/random_coords.h"
#include "toolkit/row_list.h"

#include <QAction>
#include <QPainter>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <random>

namespace {

constexpr QRgb red = 0xFFFF0000;
constexpr QRgb white = 0xFFFFFFFF;

// Gives each test a white picture of 120 by 100 pixels, so x runs from 0 to 119 and y from 0 to
// 99, and a solid red pen, so a red pixel means an outline. The picture is loaded after start()
// because the form has to be running first.
class RedrawTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
        loadWhitePicture({120, 100});
        drawWithSolidRedLines();
    }

    // Selects the shape and switches move mode on.
    void startMoving(int row)
    {
        // The row is chosen first, since the drag moves the selected shape. The button is a
        // toggle, so calling this with move mode already on would switch it off; the assertion
        // reports that, but it returns only from this helper and the calling test runs on.
        form->obj->setCurrentRow(row);
        clickButton(form->btmove);
        ASSERT_TRUE(form->btmove->isChecked());
    }
};

TEST_F(RedrawTest, DrawsEachKindsEdgesAndLeavesTheInsideAlone)
{
    // The rectangle names its lower right corner first; its edges must still lie at x 10 and 50
    // and at y 20 and 40.
    openShapes({
        {"RECT r", "<area shape=\"rect\" coords=\"50,40,10,20\" href=\"\" target=\"\">"},
        {"POLY p", "<area shape=\"poly\" coords=\"70,10,110,10,110,50\" href=\"\" target=\"\">"},
        {"CIRC c", "<area shape=\"circ\" coords=\"60,75,15\" href=\"\" target=\"\">"},
        {"circ lower case is not drawn", "<area shape=\"circ\" coords=\"20,80,10\" href=\"\" target=\"\">"},
    });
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
    // The closing edge runs from (110,50) to (70,10), where y = x - 60, so it passes through
    // (90,30).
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
    // The points probed are 20 - 10 and 20 + 10 on the circle's own row, where its rim would
    // cross.
    EXPECT_EQ(displayPixel(30, 80), white);
    // The clean copy is never drawn on.
    EXPECT_EQ(probe().imageCopy()->pixel(10, 30), white);
}

TEST_F(RedrawTest, AMalformedLineStopsTheRedrawAtThatShape)
{
    openShapes({
        {"RECT first", "<area shape=\"rect\" coords=\"10,10,30,30\" href=\"\" target=\"\">"},
        {"POLY broken", "<area shape=\"poly\" coords=\"1,x,5,5\" href=\"\" target=\"\">"},
        {"RECT third", "<area shape=\"rect\" coords=\"60,60,90,90\" href=\"\" target=\"\">"},
    });
    EXPECT_EQ(ErrorRecorder::messages(), QStringList({"'x' is not a valid integer value"}));
    EXPECT_EQ(displayPixel(10, 20), red);
    EXPECT_EQ(displayPixel(60, 75), white);

    // A shape after the bad one never moves: each step of the drag stops before it.
    startMoving(2);
    pressPicture(70, 70);
    movePicture(60, 70);
    releasePicture(60, 70);
    EXPECT_EQ(probe().lines().at(2), "<area shape=\"rect\" coords=\"60,60,90,90\" href=\"\" target=\"\">");
    // One message came from opening the list, so selecting and dragging add just one more.
    EXPECT_EQ(ErrorRecorder::messages().size(), 2);

    // Nor is a rubber band drawn after it.
    clickButton(form->btcir);
    // The radius would be 110 - 100 = 10, which puts the rim at (90,20).
    pressPicture(100, 20);
    movePicture(110, 20);
    EXPECT_EQ(displayPixel(90, 20), white);
    // The answer is set before the release, since finishing the circle opens the dialog that takes
    // it.
    answerProperties({}, false);
    releasePicture(110, 20);
}

TEST_F(RedrawTest, OnlyTheSelectedShapeMovesAndTheReleaseCommitsWhatIsShown)
{
    openShapes({
        {"RECT still", "<area shape=\"rect\" coords=\"10,10,20,20\" href=\"a\" target=\"b\">"},
        {"RECT moved", "<area shape=\"rect\" coords=\"40,40,60,60\" href=\"c\" target=\"d\">"},
    });
    startMoving(1);
    pressPicture(50, 50);
    movePicture(45, 55);
    EXPECT_EQ(displayPixel(15, 10), red);
    // The pointer went from (50,50) to (45,55), so the top edge shows at y = 45 and has left y =
    // 40, while the recorded line still holds the old numbers.
    EXPECT_EQ(displayPixel(45, 45), red);
    EXPECT_EQ(displayPixel(45, 40), white);
    EXPECT_EQ(probe().lines().at(1), "<area shape=\"rect\" coords=\"40,40,60,60\" href=\"c\" target=\"d\">");
    releasePicture(45, 55);
    EXPECT_EQ(probe().lines().at(1), "<area shape=\"rect\" coords=\"35,45,55,65\" href=\"c\" target=\"d\">");
    EXPECT_EQ(probe().lines().at(0), "<area shape=\"rect\" coords=\"10,10,20,20\" href=\"a\" target=\"b\">");
}

TEST_F(RedrawTest, UnderZoomTheOffsetIsHalvedAwayFromZero)
{
    openShapes({{"CIRC c", "<area shape=\"circ\" coords=\"50,50,+10\" href=\"\" target=\"\">"}});
    clickButton(form->btzoom);
    startMoving(0);
    pressPicture(40, 40);
    // The pointer moves 3 pixels on each axis; half of 3 rounds to 2, giving 50 - 2 = 48 and 50 +
    // 2 = 52. The radius text +10 keeps its sign.
    movePicture(37, 43);
    releasePicture(37, 43);
    EXPECT_EQ(probe().lines().at(0), "<area shape=\"circ\" coords=\"48,52,+10\" href=\"\" target=\"\">");
    pressPicture(40, 40);
    // A single pixel halves to 1 and not to 0, so x goes from 48 to 47.
    movePicture(39, 40);
    releasePicture(39, 40);
    EXPECT_EQ(probe().lines().at(0), "<area shape=\"circ\" coords=\"47,52,+10\" href=\"\" target=\"\">");
}

TEST_F(RedrawTest, WithoutASelectionTheOffsetMovesNothing)
{
    openShapes({{"RECT r", "<area shape=\"rect\" coords=\"10,10,30,30\" href=\"\" target=\"\">"}});
    form->RedrawAreas(7, 7);
    EXPECT_EQ(displayPixel(10, 20), red);
    // With a selection, an offset of 7 would carry the edge point (10,20) to (3,13).
    EXPECT_EQ(displayPixel(3, 13), white);
}

TEST_F(RedrawTest, TheRubberBandIsDrawnLastOverTheOutlines)
{
    openShapes({{"RECT r", "<area shape=\"rect\" coords=\"0,0,119,99\" href=\"\" target=\"\">"}});
    clickButton(form->btcir);
    pressPicture(60, 50);
    // The pointer is 10 across and 20 up from the centre; the larger distance is the radius, so
    // the rim passes near (60,30) and (40,50).
    movePicture(70, 30);
    EXPECT_TRUE(displayHasNear(60, 30, red));
    EXPECT_TRUE(displayHasNear(40, 50, red));
    EXPECT_EQ(displayPixel(60, 50), white);
    EXPECT_EQ(displayPixel(0, 50), red);
    answerProperties({}, false);
    releasePicture(70, 30);
    EXPECT_EQ(displayPixel(60, 30), white);
    EXPECT_EQ(displayPixel(0, 50), red);
}

TEST_F(RedrawTest, EveryRedrawShowsTheCleanCopyItselfNotACopyOfIt)
{
    openShapes({{"RECT r", "<area shape=\"rect\" coords=\"10,10,20,20\" href=\"\" target=\"\">"}});
    form->obj->setCurrentRow(0);
    form->RedrawAreas(0, 0);
    // constBits() reads the address without detaching a shared QImage, so equal addresses prove
    // that the picture and the clean copy use one buffer and that no outline was painted into a
    // copy.
    const uchar* memory = probe().imageCopy()->constBits();
    EXPECT_EQ(form->pic->picture()->constBits(), memory);
    form->RedrawAreas(-50, 0);
    EXPECT_EQ(form->pic->picture()->constBits(), memory);
    EXPECT_EQ(probe().imageCopy()->constBits(), memory);
    EXPECT_EQ(displayPixel(10, 15), white);
    EXPECT_EQ(displayPixel(60, 15), red);
}

// Overlapping shapes of every kind, a few of them reaching past the picture's edges.
std::vector<std::pair<std::string, std::string>> randomShapes(std::mt19937& random, int count)
{
    const auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<std::pair<std::string, std::string>> shapes;
    for (int i = 0; i < count; ++i) {
        const int x = number(-20, 130);
        const int y = number(-20, 110);
        std::string entry = "POLY ";
        std::string coords;
        // With 30 shapes the cases yield 8 polygons, 8 rectangles, 7 circles and 7 entries whose
        // lower case kind is not drawn.
        switch (i % 4) {
        case 0: coords = randomCoords(random, RandomShape::Polygon, x, y); break;
        case 1:
            entry = "RECT ";
            coords = randomCoords(random, RandomShape::Rectangle, x, y);
            break;
        case 2:
            entry = "CIRC ";
            coords = randomCoords(random, RandomShape::Circle, x, y);
            break;
        default:
            entry = "circ not drawn ";
            coords = std::to_string(x) + "," + std::to_string(y) + ",9";
            break;
        }
        // The line says poly for each kind, since the kind is read from the entry's first word.
        shapes.emplace_back(entry + std::to_string(i), "<area shape=\"poly\" coords=\"" + coords + "\" href=\"\" target=\"\">");
    }
    return shapes;
}

TEST_F(RedrawTest, ThePictureShowsEveryOutlineAsDrawnInListOrderWithThePen)
{
    // A fixed seed repeats the same shapes from run to run with the same standard library.
    std::mt19937 random(2317);
    openShapes(randomShapes(random, 30));
    // Builds the expected image from the state at the time of the call: a copy of the clean
    // picture, the current pen, then the outlines in list order, so that a later shape covers an
    // earlier one.
    const auto expectEveryOutlineInOrder = [&](const std::string& where) {
        Canvas expected;
        expected.becomeCopyOf(*probe().imageCopy());
        expected.setPenColour(form->pic->penColour());
        expected.setPenStyle(form->pic->penStyle());
        const std::vector<std::string> entries = probe().entries();
        const std::vector<std::string> lines = probe().lines();
        expected.paint([&](QPainter* painter) {
            for (std::size_t i = 0; i < lines.size(); ++i)
                paintOutline(*painter, planOutline(kindOf(entries[i]), readCoordinates(lines[i]), 0, 0));
        });
        const QImage shown = shownPicture();
        // memcmp needs two buffers of the same length, so a difference in size has to end the
        // lambda here.
        ASSERT_EQ(shown.sizeInBytes(), expected.image().sizeInBytes());
        EXPECT_EQ(std::memcmp(shown.constBits(), expected.image().constBits(), static_cast<std::size_t>(shown.sizeInBytes())), 0)
            << where;
    };
    for (const int lineStyle : {0, 1, 2, 3, 4}) {
        DrawingOptions options = shownOptions();
        options.lineStyle = lineStyle;
        chooseOptions(options);
        expectEveryOutlineInOrder("line style " + std::to_string(lineStyle) + ", only the pen's style changed");
        // Rows 0, 17 and 29 are the first, an inner and the last of 30; their drags go 0, 3 and 1
        // pixels right and 3 up.
        for (const int moved : {0, 17, 29}) {
            const std::string where = "line style " + std::to_string(lineStyle) + ", shape " + std::to_string(moved) + " moved";
            startMoving(moved);
            pressPicture(50, 50);
            movePicture(50 + moved % 7, 47);
            releasePicture(50 + moved % 7, 47);
            clickButton(form->btmove);
            form->obj->setCurrentRow((moved + 5) % 30);
            form->RedrawAreas(0, 0);
            expectEveryOutlineInOrder(where);
            form->Undo1->trigger();
            expectEveryOutlineInOrder(where + " and back");
        }
        // The selection alone changes: from a shape to another, to none and back to one.
        for (const int selected : {3, 9, 21, -1, 5, 6}) {
            form->obj->setCurrentRow(selected);
            form->RedrawAreas(0, 0);
            expectEveryOutlineInOrder("line style " + std::to_string(lineStyle) + ", shape " + std::to_string(selected)
                                      + " selected");
        }
    }

    DrawingOptions options = shownOptions();
    options.lineColour = QColor(0, 128, 255);
    chooseOptions(options);
    expectEveryOutlineInOrder("only the pen's colour changed");
    QImage grey(120, 100, QImage::Format_RGB32);
    grey.fill(qRgb(90, 90, 90));
    answerConfirm("no");
    loadImage(writePicture("grey.png", grey, "PNG"));
    ASSERT_EQ(shapeCount(), 30);
    form->RedrawAreas(0, 0);
    expectEveryOutlineInOrder("only the picture changed, to one of the same size");
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
}

// What was drawn on the picture itself: every outline in list order with the pen, one of them
// moved or reshaped as a drag shows it.
QImage drawnOnThePicture(const QImage& picture, const QColor& colour, Qt::PenStyle style,
                         const std::vector<std::string>& entries, std::vector<std::string> lines, int changed,
                         const std::string& changedLine, OutlinePoint offset)
{
    Canvas expected;
    expected.becomeCopyOf(picture);
    expected.setPenColour(colour);
    expected.setPenStyle(style);
    // lines was passed by value, so this replaces the text in a local copy; changed must be a
    // valid index, because operator[] does not check it.
    lines[static_cast<std::size_t>(changed)] = changedLine;
    expected.paint([&](QPainter* painter) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const OutlinePoint shift = static_cast<int>(i) == changed ? offset : OutlinePoint{0, 0};
            paintOutline(*painter, planOutline(kindOf(entries[i]), readCoordinates(lines[i]), shift.x, shift.y));
        }
    });
    return expected.image();
}

// While a move or a handle drag is under way, the picture shows each pen style's pixels as they
// would be drawn on the picture itself.
TEST_F(RedrawTest, DuringADragThePictureShowsThePixelsOfEveryPenStyle)
{
    openShapes({
        {"POLY a", "<area shape=\"poly\" coords=\"10,10,70,18,40,60\" href=\"\" target=\"\">"},
        {"RECT b", "<area shape=\"rect\" coords=\"30,20,100,80\" href=\"\" target=\"\">"},
        {"CIRC c", "<area shape=\"circ\" coords=\"60,50,25\" href=\"\" target=\"\">"},
    });
    for (const int lineStyle : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE("line style " + std::to_string(lineStyle));
        DrawingOptions options = shownOptions();
        options.lineStyle = lineStyle;
        chooseOptions(options);
        const auto expectPicture = [&](const char* where, int changed, const std::string& line, OutlinePoint offset) {
            const QImage expected = drawnOnThePicture(*probe().imageCopy(), form->pic->penColour(), form->pic->penStyle(),
                                                      probe().entries(), probe().lines(), changed, line, offset);
            EXPECT_EQ(shownPicture(), expected) << where;
        };

        startMoving(1);
        pressPicture(50, 50);
        movePicture(43, 61);
        // The offset is 50 - 43 = 7 and 50 - 61 = -11; subtracting it from 30,20,100,80 gives the
        // 23,31,93,91 recorded after the release.
        expectPicture("during a move", 1, probe().lines()[1], {7, -11});
        releasePicture(43, 61);
        // With move mode still on, the next press would move the whole rectangle instead of taking
        // its handle.
        clickButton(form->btmove);
        ASSERT_EQ(probe().lines()[1], "<area shape=\"rect\" coords=\"23,31,93,91\" href=\"\" target=\"\">");

        // The rectangle's corner at (93, 91) dragged by its handle.
        pressPicture(93, 91);
        movePicture(84, 99);
        // A handle drag changes one corner, not the whole shape, so the new line is given with no
        // offset.
        expectPicture("during a handle drag", 1, "<area shape=\"rect\" coords=\"23,31,84,99\" href=\"\" target=\"\">", {0, 0});
        releasePicture(84, 99);
        // One undo for the handle drag and one for the move restore the rectangle for the next
        // style.
        form->Undo1->trigger();
        form->Undo1->trigger();
    }
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
}

using RedrawWithoutPictureTest = ProgramTest;

TEST_F(RedrawWithoutPictureTest, NothingIsDrawnAndNothingFails)
{
    // No picture is loaded here, so RedrawAreas() has nothing to draw on and must leave the view
    // with no picture and no error.
    start();
    openShapes({{"POLY p", "<area shape=\"poly\" coords=\"1,2,3,4\" href=\"\" target=\"\">"}});
    form->obj->setCurrentRow(0);
    form->RedrawAreas(1, 1);
    EXPECT_FALSE(form->pic->picture());
    EXPECT_TRUE(form->pic->shownPixels(form->pic->rect()).isNull());
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
}

} // namespace
