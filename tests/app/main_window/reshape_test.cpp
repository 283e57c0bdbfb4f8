/*
 * Exercises editing shapes directly on the picture: picking by click, dragging handles, arrow
 * keys, point removal, copy and paste, and list order. The tests act on the real form, then read
 * the recorded area lines, the selected row, the shown pixels and the text of the undo command,
 * which names the latest step. Tables of cases feed the parameterised tests. The random walk at
 * the end keeps a model of the shapes beside the program, applies the same edit to both, compares
 * them after each step, and then goes back and forward through the undo steps.
 */
#include "editor/picture_view.h"
#include "editor/zoom.h"
#include "tests/support/modal.h"
#include "tests/support/paint_spy.h"
#include "tests/support/program_fixture.h"
#include "toolkit/row_list.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <random>

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;
using Texts = std::vector<std::string>;

// Builds the text the program is expected to record, quotes and empty target included, because
// lines are compared byte for byte.
std::string areaLine(const std::string& shape, const std::string& coords, const std::string& url = "u")
{
    return "<area shape=\"" + shape + "\" coords=\"" + coords + "\" href=\"" + url + "\" target=\"\">";
}

// Size and format are compared first; && stops there on a difference, so memcmp runs only on
// images of the same shape.
bool samePixels(const QImage& a, const QImage& b)
{
    return a.size() == b.size() && a.format() == b.format()
        && std::memcmp(a.constBits(), b.constBits(), static_cast<std::size_t>(a.sizeInBytes())) == 0;
}

class ReshapeTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
        loadWhitePicture();
        drawWithSolidRedLines();
    }

    // The control's point over a picture pixel, zoomed or not.
    QPoint shown(int x, int y) const { return form->pic->shownAt(QPoint(x, y)); }

    // Goes through the midpoint on the way, so a drag takes two moves, yet the tests expect it to
    // make one undo step. Both points are positions in the control, not picture pixels.
    void dragOnPicture(QPoint from, QPoint to)
    {
        pressPicture(from.x(), from.y());
        movePicture((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
        movePicture(to.x(), to.y());
        releasePicture(to.x(), to.y());
    }

    // Moves the pointer without a button held. On a real display the move reaches the picture a
    // little later, when the position label shows it.
    void hover(int x, int y)
    {
        movePicture(x, y);
        const bool zoom = form->btzoom->isChecked();
        const QString label = QString("(%1,%2)").arg(zoom ? zoomMap(x) : x).arg(zoom ? zoomMap(y) : y);
        // Processes events until the label matches or two seconds pass; without this wait a key
        // could arrive before the view knows which handle is under the pointer.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->mp->text() == label; }, 2000)) << x << "," << y;
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        form->pic->setFocus();
        QTest::keyClick(form->pic, key, modifiers);
    }

    Texts lines() const { return probe().lines(); }

    // Shortcuts work in the active window; a file dialog just closed may still count as it here.
    void activate()
    {
        form->activateWindow();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
};

// The areas of a browser's overlapping test page: which one a click follows is the first in
// list order that holds the point, edges included, self-crossing polygons by the even-odd rule.
const Records overlapping = {
    {"POLY star", areaLine("poly", "50,0,79,90,3,34,97,34,21,90")},
    {"RECT box", areaLine("rect", "140,100,60,40")},
    {"CIRC sun", areaLine("circ", "150,60,30")},
    {"POLY notch", areaLine("poly", "100,110,190,110,190,148,160,148,160,125,130,125,130,148,100,148")},
};

// One click on the overlapping areas. The point is in picture pixels, and its coordinates must be
// even because the zoomed round derives its click from it; a row of -1 means no selection.
struct PickCase {
    const char* name;
    QPoint at;
    int selectedBefore;
    int selectedAfter;
};

void PrintTo(const PickCase& c, std::ostream* out)
{
    *out << c.name;
}

class PickTest : public ReshapeTest, public testing::WithParamInterface<PickCase> {};

TEST_P(PickTest, AClickSelectsTheAreaABrowserWouldFollow)
{
    const PickCase& c = GetParam();
    openShapes(overlapping);
    for (const bool zoom : {false, true}) {
        SCOPED_TRACE(zoom ? "zoomed" : "not zoomed");
        if (zoom)
            clickButton(form->btzoom);
        form->obj->setCurrentRow(c.selectedBefore);
        // Zoomed, a click lands on the picture pixel the position label names.
        const QPoint at = zoom ? QPoint(2 * c.at.x() + 1, 2 * c.at.y() + 1) : c.at;
        if (zoom) {
            // For (50,12) the click goes to (101,25), and zoomMap() must lead back to (50,12).
            ASSERT_EQ(QPoint(zoomMap(at.x()), zoomMap(at.y())), c.at) << "pick points with even coordinates";
        }
        clickPicture(at.x(), at.y());
        EXPECT_EQ(form->obj->currentRow(), c.selectedAfter);
        EXPECT_EQ(lines(), Texts({overlapping[0].second, overlapping[1].second, overlapping[2].second,
                                  overlapping[3].second}));
    }
}

// At y = 50 the star's edges are crossed at about x = 25, 34, 66 and 75. Its middle, x = 50, has
// two crossings on either side, an even count, so it is outside. (68,76) lies in both star and
// box, and row 0 wins as the earlier one. The sun's rim is at 150 + 30 = 180, so 182 misses and
// the row chosen before stays.
INSTANTIATE_TEST_SUITE_P(
    Points, PickTest,
    testing::Values(PickCase{"InsideTheStarsPoint", {50, 12}, -1, 0},
                    PickCase{"TheStarsMiddleIsAHole", {50, 50}, -1, -1},
                    PickCase{"StarOverBox", {68, 76}, 2, 0},
                    PickCase{"TheBoxsFarCorner", {140, 100}, -1, 1},
                    PickCase{"BoxOverSun", {130, 60}, -1, 1},
                    PickCase{"TheSunOutsideTheBox", {170, 60}, 1, 2},
                    PickCase{"TheSunsRim", {180, 60}, -1, 2},
                    PickCase{"JustOutsideTheRim", {182, 60}, 0, 0},
                    PickCase{"TheNotchIsOutside", {144, 140}, 2, 2},
                    PickCase{"BesideTheNotch", {110, 140}, -1, 3},
                    PickCase{"NowhereKeepsTheSelection", {10, 140}, 3, 3}),
    [](const testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

TEST_F(ReshapeTest, PickingWorksOnlyIdleWithMoveShapeUp)
{
    openShapes(overlapping);
    form->obj->setCurrentRow(3);
    clickButton(form->btmove);
    // (50,12) is inside the star, row 0, so a row still at 3 shows that the click did not pick.
    clickPicture(50, 12);
    EXPECT_EQ(form->obj->currentRow(), 3);
    clickButton(form->btmove);

    clickButton(form->btrec);
    // The first click sets one corner and the second completes the rectangle, so the tool takes
    // both and neither picks an area.
    clickPicture(50, 12);
    EXPECT_EQ(form->obj->currentRow(), 3);
    answerProperties({"new", "", ""});
    clickPicture(60, 20);
    EXPECT_EQ(probe().entries().back(), "RECT new");
    EXPECT_EQ(lines().back(), "<area shape=\"rect\" coords=\"50,12,60,20\" href=\"\" target=\"\">");
}

TEST_F(ReshapeTest, TheSelectedAreaShowsHandlesInTheLineColourTheSameSizeAtAnyZoom)
{
    openShapes({{"RECT a", areaLine("rect", "40,30,120,100")}});
    const QRgb red = qRgb(255, 0, 0);
    const auto handlePixel = [this](int x, int y) {
        // Inside the grip, off the outline.
        const QPoint middle = shown(x, y);
        // grab() renders the control itself, handles included. A grip seven pixels wide reaches 3
        // from its middle, so an offset of 2 falls inside it and the 5 used below falls outside.
        return form->pic->grab().toImage().pixel(middle + QPoint(2, 2));
    };
    EXPECT_NE(handlePixel(120, 100), red);
    form->obj->setCurrentRow(0);
    for (const bool zoom : {false, true}) {
        SCOPED_TRACE(zoom ? "zoomed" : "not zoomed");
        if (zoom)
            clickButton(form->btzoom);
        for (const QPoint corner : {QPoint(40, 30), QPoint(120, 30), QPoint(120, 100), QPoint(40, 100), QPoint(80, 30),
                                    QPoint(120, 65)})
            EXPECT_EQ(handlePixel(corner.x(), corner.y()), red) << corner.x() << "," << corner.y();
        // The grip is seven screen pixels wide whatever the zoom.
        EXPECT_NE(form->pic->grab().toImage().pixel(shown(120, 100) + QPoint(5, 5)), red);
    }
    // Move mode hides the handles even though the rectangle is still selected.
    clickButton(form->btmove);
    EXPECT_NE(handlePixel(120, 100), red);
}

struct CursorCase {
    const char* name;
    Records records;
    QPoint over;
    Qt::CursorShape cursor;
};

void PrintTo(const CursorCase& c, std::ostream* out)
{
    *out << c.name;
}

class HandleCursorTest : public ReshapeTest, public testing::WithParamInterface<CursorCase> {};

TEST_P(HandleCursorTest, TheCursorSaysWhatAHandleDoes)
{
    const CursorCase& c = GetParam();
    openShapes(c.records);
    form->obj->setCurrentRow(0);
    hover(c.over.x(), c.over.y());
    EXPECT_EQ(form->pic->cursor().shape(), c.cursor);
    hover(5, 5);
    EXPECT_EQ(form->pic->cursor().shape(), Qt::ArrowCursor);
}

const Records aRectangle = {{"RECT a", areaLine("rect", "40,30,120,100")}};
// The same rectangle with its corners written in the other order: the cursor must follow where a
// corner is on the screen, not which pair comes first.
const Records aRectangleFromItsLowerRight = {{"RECT a", areaLine("rect", "120,100,40,30")}};
const Records aCircle = {{"CIRC c", areaLine("circ", "100,75,30")}};
const Records aTriangle = {{"POLY t", areaLine("poly", "20,20,120,20,70,120")}};

// The handles sit at derived points: the top side at (40 + 120) / 2 = 80, the right side at (30 +
// 100) / 2 = 65, the circle's rim at 100 + 30 = 130. (41,31) is one pixel off its corner and still
// counts as over it.
INSTANTIATE_TEST_SUITE_P(
    Handles, HandleCursorTest,
    testing::Values(CursorCase{"TopLeftCorner", aRectangle, {40, 30}, Qt::SizeFDiagCursor},
                    CursorCase{"TopRightCorner", aRectangle, {120, 30}, Qt::SizeBDiagCursor},
                    CursorCase{"TopLeftOfAReversedOne", aRectangleFromItsLowerRight, {41, 31}, Qt::SizeFDiagCursor},
                    CursorCase{"TopSide", aRectangle, {80, 30}, Qt::SizeVerCursor},
                    CursorCase{"RightSide", aRectangle, {120, 65}, Qt::SizeHorCursor},
                    CursorCase{"CircleCentre", aCircle, {100, 75}, Qt::SizeAllCursor},
                    CursorCase{"CircleRim", aCircle, {130, 75}, Qt::SizeHorCursor},
                    CursorCase{"Vertex", aTriangle, {120, 20}, Qt::SizeAllCursor},
                    CursorCase{"MiddleOfAnEdge", aTriangle, {70, 20}, Qt::CrossCursor}),
    [](const testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

TEST_F(ReshapeTest, DraggingAHandleReshapesLiveAndTheReleaseIsOneStep)
{
    openShapes({{"RECT a", areaLine("rect", "40,30,120,100")}, {"CIRC c", areaLine("circ", "60,60,20")}});
    form->obj->setCurrentRow(0);
    pressPicture(120, 100);
    movePicture(130, 105);
    EXPECT_EQ(form->mp->text(), "(130,105)");
    // Live: the outline follows, the line does not change before the release.
    EXPECT_EQ(displayPixel(130, 80), qRgb(255, 0, 0));
    EXPECT_EQ(displayPixel(120, 80), qRgb(255, 255, 255));
    EXPECT_EQ(lines()[0], areaLine("rect", "40,30,120,100"));
    movePicture(150, 110);
    releasePicture(150, 110);
    EXPECT_EQ(lines()[0], areaLine("rect", "40,30,150,110"));
    EXPECT_EQ(form->Undo1->text(), "&Undo Reshape");

    // The rim of a circle takes the larger of its distances from the centre, as the tool does.
    form->obj->setCurrentRow(1);
    dragOnPicture(shown(80, 60), shown(84, 95));
    // From the centre (60,60) the pointer ends 84 - 60 = 24 across and 95 - 60 = 35 down, so the
    // radius becomes 35.
    EXPECT_EQ(lines()[1], areaLine("circ", "60,60,35"));

    form->Undo1->trigger();
    form->Undo1->trigger();
    EXPECT_EQ(lines(), Texts({areaLine("rect", "40,30,120,100"), areaLine("circ", "60,60,20")}));
    EXPECT_EQ(displayPixel(120, 80), qRgb(255, 0, 0));
}

TEST_F(ReshapeTest, TheMiddleOfAnEdgeAddsAPointAndDeleteOverAVertexTakesOneOut)
{
    openShapes({{"POLY t", areaLine("poly", "20,20,120,20,70,120")}});
    form->obj->setCurrentRow(0);
    // (70,20) is the middle of the first edge, so the new point goes between the first and second
    // vertices and ends at (70,5).
    dragOnPicture({70, 20}, {70, 5});
    EXPECT_EQ(lines()[0], areaLine("poly", "20,20,70,5,120,20,70,120"));
    EXPECT_EQ(form->Undo1->text(), "&Undo Add Point");

    // Delete acts on the vertex under the pointer, so the pointer has to rest there before the key
    // is sent.
    hover(70, 5);
    key(Qt::Key_Delete);
    EXPECT_EQ(lines()[0], areaLine("poly", "20,20,120,20,70,120"));
    EXPECT_EQ(form->Undo1->text(), "&Undo Remove Point");
    // Three points stay: the removal is refused without a word.
    hover(120, 20);
    key(Qt::Key_Backspace);
    EXPECT_EQ(lines()[0], areaLine("poly", "20,20,120,20,70,120"));
    EXPECT_TRUE(ErrorRecorder::messages().isEmpty());
    // Away from a vertex the keys do nothing to the shape.
    hover(70, 60);
    key(Qt::Key_Delete);
    EXPECT_EQ(lines()[0], areaLine("poly", "20,20,120,20,70,120"));
}

struct NudgeCase {
    const char* name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    const char* coords;
};

void PrintTo(const NudgeCase& c, std::ostream* out)
{
    *out << c.name;
}

class NudgeTest : public ReshapeTest, public testing::WithParamInterface<NudgeCase> {};

TEST_P(NudgeTest, ArrowKeysMoveTheAreaAndARunIsOneStep)
{
    const NudgeCase& c = GetParam();
    openShapes({{"CIRC c", areaLine("circ", "100,75,+30")}, {"RECT r", areaLine("rect", "10,10,20,20")}});
    form->obj->setCurrentRow(0);
    for (const auto& [pressed, modifiers] : c.keys)
        key(pressed, modifiers);
    EXPECT_EQ(lines()[0], areaLine("circ", c.coords));
    EXPECT_EQ(form->Undo1->text(), "&Undo Nudge");
    form->Undo1->trigger();
    EXPECT_EQ(lines()[0], areaLine("circ", "100,75,+30"));
    // After one undo the step before the nudges is on top, which shows that the whole run made a
    // single step.
    EXPECT_EQ(form->Undo1->text(), "&Undo Open Map");
}

// An arrow moves by 1 and with Shift by 10. Two Shift+Up give 75 - 20 = 55; two Left, a plain Down
// and a shifted Down give 100 - 2 = 98 and 75 + 1 + 10 = 86.
INSTANTIATE_TEST_SUITE_P(
    Keys, NudgeTest,
    testing::Values(NudgeCase{"Right", {{Qt::Key_Right, {}}}, "101,75,+30"},
                    NudgeCase{"ShiftUpTwice", {{Qt::Key_Up, Qt::ShiftModifier}, {Qt::Key_Up, Qt::ShiftModifier}}, "100,55,+30"},
                    NudgeCase{"ARunOfEveryKind",
                              {{Qt::Key_Left, {}}, {Qt::Key_Down, {}}, {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Left, {}}},
                              "98,86,+30"}),
    [](const testing::TestParamInfo<NudgeCase>& info) { return std::string(info.param.name); });

TEST_F(ReshapeTest, NoKeyOrDragLeavesALineTheRedrawCannotRead)
{
    // 100 + 2147483547 = 2147483647, the largest value of a 32-bit int, so there is no room to the
    // right.
    const std::string nearTheLimit = areaLine("circ", "100,100,2147483547");
    const std::string broken = areaLine("poly", "1,x,5,5");
    openShapes({{"CIRC huge", nearTheLimit}, {"POLY broken", broken}});
    ErrorRecorder::messages().clear();

    // The circle's right edge is at the limit: one pixel more and no redraw could draw it.
    form->obj->setCurrentRow(0);
    key(Qt::Key_Right);
    EXPECT_EQ(lines()[0], nearTheLimit);
    dragOnPicture({100, 100}, {140, 100});
    EXPECT_EQ(lines()[0], nearTheLimit);

    // A line with no handles takes no keys: nothing is nudged, and the arrows stay the view's.
    form->obj->setCurrentRow(1);
    key(Qt::Key_Right);
    EXPECT_EQ(lines()[1], broken);
    // The open step is still the latest, so none of the refused edits left a step behind.
    EXPECT_EQ(form->Undo1->text(), "&Undo Open Map");
}

TEST_F(ReshapeTest, ARightClickThatFinishesARectangleOpensNoMenu)
{
    // The area covers both click points, so a right click there would open the menu if the
    // rectangle tool did not take it.
    openShapes({{"RECT a", areaLine("rect", "10,10,100,100")}});
    form->obj->setCurrentRow(0);
    clickButton(form->btrec);
    clickPicture(20, 20, Qt::RightButton);
    answerProperties({"b", "", ""});
    clickPicture(50, 50, Qt::RightButton);
    EXPECT_EQ(lines().back(), "<area shape=\"rect\" coords=\"20,20,50,50\" href=\"\" target=\"\">");
    EXPECT_FALSE(form->PictureMenu1->isVisible());
}

TEST_F(ReshapeTest, TheListOrderStaysWhileAHandleIsDragged)
{
    openShapes({{"RECT a", areaLine("rect", "10,10,100,100")}, {"RECT b", areaLine("rect", "1,1,5,5")}});
    form->obj->setCurrentRow(0);
    pressPicture(100, 100);
    movePicture(110, 120);
    // A new order now would put another area in the row being dragged, and the release could then
    // write its corners to the wrong line, so the command must do nothing.
    form->MoveLater1->trigger();
    releasePicture(110, 120);
    EXPECT_EQ(probe().entries(), Texts({"RECT a", "RECT b"}));
    EXPECT_EQ(lines()[0], areaLine("rect", "10,10,110,120"));
}

TEST_F(ReshapeTest, NudgesOfAnotherAreaAreAStepOfTheirOwn)
{
    openShapes({{"CIRC c", areaLine("circ", "100,75,30")}, {"RECT r", areaLine("rect", "10,10,20,20")}});
    form->obj->setCurrentRow(0);
    key(Qt::Key_Right);
    form->obj->setCurrentRow(1);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    // Takes back both nudges of the rectangle but not the circle's, because nudging another area
    // began a new run.
    form->Undo1->trigger();
    EXPECT_EQ(lines(), Texts({areaLine("circ", "101,75,30"), areaLine("rect", "10,10,20,20")}));
}

TEST_F(ReshapeTest, CopyPutsTheRecordAndTheAreaLineOnTheClipboardAndPasteAddsACopyBeside)
{
    // Names and links are held in a single-byte encoding, where e9 is an e with an acute accent;
    // the clipboard text is Unicode, so the same letter is the UTF-8 pair c3 a9 below.
    const std::string name = "caf\xe9";
    openShapes({{"RECT " + name, areaLine("rect", "40,30,120,100", "a\xe9.html")}});
    form->obj->setCurrentRow(0);
    form->CopyArea1->trigger();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), QString::fromUtf8("<area shape=\"rect\" coords=\"40,30,120,100\" href=\"a\xc3\xa9.html\" target=\"\">"));

    form->PasteArea1->trigger();
    EXPECT_EQ(probe().entries(), Texts({"RECT " + name, "RECT " + name + " copy"}));
    // The copy is shifted by 10 on both axes, from 40,30,120,100 to 50,40,130,110, and appended
    // after the last row, where it becomes the selection.
    EXPECT_EQ(lines()[1], areaLine("rect", "50,40,130,110", "a\xe9.html"));
    EXPECT_EQ(form->obj->currentRow(), 1);
    EXPECT_EQ(displayPixel(130, 80), qRgb(255, 0, 0));
    EXPECT_EQ(form->Undo1->text(), "&Undo Paste");

    // A record as a text from another program, its line from an area map file.
    QGuiApplication::clipboard()->setText("CIRC sun;!;" + QString::fromStdString(areaLine("circ", "60,60,20")) + "\r\n");
    // The text is an entry, the separator ;!; and a line, and its CR LF ending is accepted. The
    // circle moves from 60,60 to 70,70 and keeps its radius.
    form->PasteArea1->trigger();
    EXPECT_EQ(probe().entries().back(), "CIRC sun copy");
    EXPECT_EQ(lines().back(), areaLine("circ", "70,70,20"));

    // Text that holds no record pastes nothing.
    QGuiApplication::clipboard()->setText("just words");
    form->PasteArea1->trigger();
    EXPECT_EQ(shapeCount(), 3);
}

TEST_F(ReshapeTest, CtrlCInTheCodeViewStillCopiesItsSelectedText)
{
    openShapes({{"RECT a", areaLine("rect", "40,30,120,100")}, {"RECT b", areaLine("rect", "1,1,5,5")}});
    form->obj->setCurrentRow(0);
    activate();
    // Sends Ctrl+C to whatever has the focus and returns the text. The missing record format shows
    // that the text copy ran and not the command that copies an area.
    const auto copied = [this] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat("application/x-arvelle-area-record"));
        return QGuiApplication::clipboard()->text().toStdString();
    };

    // Whole lines: the rows selected, in their order.
    form->cod->setFocus();
    QTest::keyClick(form->cod, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(copied(), areaLine("rect", "40,30,120,100") + "\n" + areaLine("rect", "1,1,5,5"));
    // Its menu, as a text view's: Select All, then Copy.
    QGuiApplication::clipboard()->clear();
    form->cod->clearSelection();
    const QList<QAction*> menu = form->cod->actions();
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(form->cod->contextMenuPolicy(), Qt::ActionsContextMenu);
    menu.at(1)->trigger();
    menu.at(0)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              areaLine("rect", "40,30,120,100") + "\n" + areaLine("rect", "1,1,5,5"));

    // Part of a line: the edit key opens the row in a field whose text can be selected, not changed.
    form->cod->setCurrentRow(0);
    QTest::keyClick(form->cod, Qt::Key_F2);
    // The row's editor appears as a child of the viewport once F2 is pressed, so it can be looked
    // up only now.
    auto* field = form->cod->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClicks(field, "typed");
    EXPECT_EQ(field->text().toStdString(), areaLine("rect", "40,30,120,100"));
    // Position 6 is just after "<area ", and the ten characters from there are shape="rec.
    field->setSelection(6, 10);
    EXPECT_EQ(copied(), "shape=\"rec");
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(probe().lines().at(0), areaLine("rect", "40,30,120,100"));
    EXPECT_EQ(form->cod->rowText(0).toStdString(), areaLine("rect", "40,30,120,100"));
}

TEST_F(ReshapeTest, DuplicateAddsACopyBesideThatUndoesInOneStep)
{
    openShapes({{"POLY t", areaLine("poly", "20,20,120,20,70,120")}, {"RECT r", areaLine("rect", "1,1,5,5")}});
    form->obj->setCurrentRow(0);
    activate();
    form->pic->setFocus();
    QTest::keyClick(form->pic, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(probe().entries(), Texts({"POLY t", "RECT r", "POLY t copy"}));
    EXPECT_EQ(lines()[2], areaLine("poly", "30,30,130,30,80,130"));
    EXPECT_EQ(form->obj->currentRow(), 2);
    form->Undo1->trigger();
    EXPECT_EQ(probe().entries(), Texts({"POLY t", "RECT r"}));
}

// action is a pointer to a member of TForm1, because the table is built before a form exists; the
// test applies it to the running form.
struct OrderCase {
    const char* name;
    QAction* TForm1::*action;
    int selected;
    Texts entries;
    int selectedAfter;
};

void PrintTo(const OrderCase& c, std::ostream* out)
{
    *out << c.name;
}

class ListOrderTest : public ReshapeTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(ListOrderTest, AnAreaMovesInTheListAndStaysSelected)
{
    const OrderCase& c = GetParam();
    // The three areas share their coordinates and differ only in url, which matches the letter of
    // the entry; substr(5) below cuts off "RECT " to compare the two.
    openShapes({{"RECT a", areaLine("rect", "1,1,5,5", "a")},
                {"RECT b", areaLine("rect", "1,1,5,5", "b")},
                {"RECT c", areaLine("rect", "1,1,5,5", "c")}});
    const Texts before = lines();
    form->obj->setCurrentRow(c.selected);
    (form->*c.action)->trigger();
    EXPECT_EQ(probe().entries(), c.entries);
    // Each line goes with its entry.
    for (std::size_t i = 0; i < c.entries.size(); ++i)
        EXPECT_EQ(lines()[i], areaLine("rect", "1,1,5,5", c.entries[i].substr(5)));
    EXPECT_EQ(form->obj->currentRow(), c.selectedAfter);
    form->Undo1->trigger();
    EXPECT_EQ(lines(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ListOrderTest,
    testing::Values(OrderCase{"Earlier", &TForm1::MoveEarlier1, 2, {"RECT a", "RECT c", "RECT b"}, 1},
                    OrderCase{"Later", &TForm1::MoveLater1, 0, {"RECT b", "RECT a", "RECT c"}, 1},
                    OrderCase{"ToFront", &TForm1::BringToFront1, 2, {"RECT c", "RECT a", "RECT b"}, 0},
                    OrderCase{"ToBack", &TForm1::SendToBack1, 0, {"RECT b", "RECT c", "RECT a"}, 2}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(ReshapeTest, CtrlUpAndDownMoveTheAreaAndTheEndsStayPut)
{
    openShapes({{"RECT a", areaLine("rect", "1,1,5,5")}, {"RECT b", areaLine("rect", "1,1,5,5")}});
    activate();
    form->obj->setFocus();
    form->obj->setCurrentRow(0);
    QTest::keyClick(form->obj, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(probe().entries(), Texts({"RECT a", "RECT b"}));
    // The first area cannot go further up, so the key changes nothing and adds no undo step.
    EXPECT_EQ(form->Undo1->text(), "&Undo Open Map");
    QTest::keyClick(form->obj, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(probe().entries(), Texts({"RECT b", "RECT a"}));
    EXPECT_EQ(form->obj->currentRow(), 1);
    EXPECT_TRUE(form->obj->actions().contains(form->BringToFront1));
}

TEST_F(ReshapeTest, TheRightButtonOverAnAreaOffersItsCommands)
{
    openShapes({{"RECT a", areaLine("rect", "10,10,60,60")}, {"POLY t", areaLine("poly", "100,20,180,20,180,100,100,100")}});
    // (140,60) is inside the polygon but on none of its vertices, so the click selects row 1 and
    // the menu leaves out the point removal.
    clickPicture(140, 60, Qt::RightButton);
    EXPECT_EQ(form->obj->currentRow(), 1);
    ASSERT_TRUE(form->PictureMenu1->isVisible());
    QStringList items;
    for (QAction* action : form->PictureMenu1->actions())
        if (action->isVisible() && !action->isSeparator())
            items << action->text();
    EXPECT_EQ(items, QStringList({"&Edit...", "Coo&rdinates...", "Area A&ttributes...", "De&lete Area...",
                                  "&Duplicate Area", "Bring to &Front", "Send to &Back", "&Trace Area"}));
    form->PictureMenu1->close();

    // (180,100) is the third of four vertices; removing it leaves three, the fewest a polygon may
    // keep.
    clickPicture(180, 100, Qt::RightButton);
    ASSERT_TRUE(form->PictureMenu1->isVisible());
    EXPECT_TRUE(form->RemovePoint1->isVisible());
    form->RemovePoint1->trigger();
    form->PictureMenu1->close();
    EXPECT_EQ(lines()[1], areaLine("poly", "100,20,180,20,100,100"));

    // Over no area there is no menu.
    clickPicture(80, 140, Qt::RightButton);
    EXPECT_FALSE(form->PictureMenu1->isVisible());
}

// Random reshapes of every kind, zoomed and not. Each pointer move shows the picture a whole
// redraw gives; each release writes the line the drawing tools would have written for the
// shape the test expects; at the end every step undoes and redoes byte for byte.
class ReshapeWalkTest : public ReshapeTest {
protected:
    // The test's own idea of a shape, changed in step with the program. points holds the vertices
    // of a polygon, the two corners of a rectangle in the order they are written, or the centre of
    // a circle; radius counts only for a circle.
    struct Model {
        std::string kind;
        std::vector<QPoint> points;
        int radius = 0;

        std::string line() const
        {
            std::string coords;
            for (const QPoint& p : points)
                coords += (coords.empty() ? "" : ",") + std::to_string(p.x()) + "," + std::to_string(p.y());
            if (kind == "circ")
                coords += "," + std::to_string(radius);
            return areaLine(kind, coords);
        }
    };

    // A handle as the test computes it, with at in picture pixels. index is the place in the order
    // that gripsOf() uses, and apply() depends on that order.
    struct Grip {
        char role; // v vertex, n new vertex, c corner, s side, o centre, r rim
        int index;
        QPoint at;
    };

    // Halves the sum and rounds down for negative sums too: 3 gives 1 and -3 gives -2, where plain
    // division would give -1.
    static int middle(int a, int b) { return (a + b) >= 0 ? (a + b) / 2 : (a + b - 1) / 2; }

    static std::vector<Grip> gripsOf(const Model& m)
    {
        std::vector<Grip> grips;
        const auto& p = m.points;
        if (m.kind == "poly") {
            for (int k = 0; k < int(p.size()); ++k)
                grips.push_back({'v', k, p[k]});
            for (int k = 0; k < int(p.size()); ++k) {
                const QPoint b = p[(k + 1) % p.size()];
                grips.push_back({'n', k, {middle(p[k].x(), b.x()), middle(p[k].y(), b.y())}});
            }
        } else if (m.kind == "rect") {
            const int mx = middle(p[0].x(), p[1].x());
            const int my = middle(p[0].y(), p[1].y());
            // Corners go round from the first point: index 0 and 3 share its x, 0 and 1 share its
            // y. Sides 0 and 2 are the horizontal edges through the first and second point, 1 and
            // 3 the vertical ones through the second and first.
            const QPoint corners[] = {p[0], {p[1].x(), p[0].y()}, p[1], {p[0].x(), p[1].y()}};
            const QPoint sides[] = {{mx, p[0].y()}, {p[1].x(), my}, {mx, p[1].y()}, {p[0].x(), my}};
            for (int k = 0; k < 4; ++k)
                grips.push_back({'c', k, corners[k]});
            for (int k = 0; k < 4; ++k)
                grips.push_back({'s', k, sides[k]});
        } else {
            grips.push_back({'o', 0, p[0]});
            grips.push_back({'r', 0, {p[0].x() + m.radius, p[0].y()}});
        }
        return grips;
    }

    // Does to the model what dragging the handle by d, in picture pixels, does to the shape. A
    // rectangle's corners may cross over; they are not put back in order, since the recorded line
    // keeps them as they are.
    static void apply(Model& m, const Grip& grip, QPoint d)
    {
        auto& p = m.points;
        switch (grip.role) {
        case 'v':
            p[grip.index] += d;
            break;
        case 'n':
            p.insert(p.begin() + grip.index + 1, grip.at + d);
            break;
        case 'c':
            // The corner's x and y can belong to different points: index 1 changes the x of the
            // second point and the y of the first.
            p[grip.index == 0 || grip.index == 3 ? 0 : 1].rx() += d.x();
            p[grip.index <= 1 ? 0 : 1].ry() += d.y();
            break;
        case 's':
            if (grip.index == 0)
                p[0].ry() += d.y();
            else if (grip.index == 2)
                p[1].ry() += d.y();
            else
                p[grip.index == 1 ? 1 : 0].rx() += d.x();
            break;
        case 'o':
            p[0] += d;
            break;
        case 'r':
            // The rim point starts at (radius, 0) from the centre and ends at (radius + dx, dy);
            // the larger distance wins. Radius 25 dragged by (-40,10) gives max(15, 10) = 15.
            m.radius = std::max(std::abs(m.radius + d.x()), std::abs(d.y()));
            break;
        }
    }

    // A grip no other one of its shape is near, so that a press on it takes this one.
    std::optional<Grip> clearGrip(const Model& m, std::mt19937& random)
    {
        const std::vector<Grip> grips = gripsOf(m);
        std::vector<Grip> clear;
        for (const Grip& grip : grips) {
            const QPoint at = shown(grip.at.x(), grip.at.y());
            // Nearness is measured in screen pixels, since grips do not grow with the zoom. Two
            // grips are too close if they are at most 9 apart on both axes; the address test keeps
            // a grip from ruling itself out.
            const bool alone = std::none_of(grips.begin(), grips.end(), [&](const Grip& other) {
                const QPoint there = shown(other.at.x(), other.at.y());
                return &other != &grip && std::abs(there.x() - at.x()) <= 9 && std::abs(there.y() - at.y()) <= 9;
            });
            const bool onPicture = at.x() >= 0 && at.y() >= 0 && at.x() < form->pic->width() && at.y() < form->pic->height();
            if (alone && onPicture)
                clear.push_back(grip);
        }
        // With an empty list, size() - 1 would wrap round to a huge index, so the caller gets no
        // grip and skips the step.
        if (clear.empty())
            return std::nullopt;
        return clear[std::uniform_int_distribution<std::size_t>(0, clear.size() - 1)(random)];
    }

    // A move of the pointer with the button held: the picture must be the whole redraw's.
    bool moveAndCompare(QPoint to, const std::string& where)
    {
        movePicture(to.x(), to.y());
        // The screen is copied before RedrawAreas() repaints the view, because afterwards the
        // result of the partial update would be gone.
        const QImage patched = screen->shown();
        const bool partly = !(form->pic->visibleRegion() - spy->takePainted()).isEmpty();
        form->RedrawAreas(0, 0);
        EXPECT_TRUE(samePixels(patched, visibleComposition(*form->pic))) << where;
        // Discards what the full redraw painted, so the next move is judged by its own painting
        // alone.
        spy->takePainted();
        return partly;
    }

    PaintSpy* spy = nullptr;
    ScreenCopy* screen = nullptr;
};

TEST_F(ReshapeWalkTest, RandomReshapesDrawAsAWholeRedrawWriteToolLinesAndUndoByteForByte)
{
    std::mt19937 random(2026);
    const auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<Model> models = {
        {"poly", {{20, 20}, {90, 25}, {80, 90}, {30, 70}}, 0},
        {"rect", {{110, 20}, {180, 80}}, 0},
        {"circ", {{60, 110}}, 25},
        {"poly", {{120, 140}, {190, 95}, {150, 120}}, 0},
        {"rect", {{170, 140}, {100, 100}}, 0},
        {"circ", {{150, 50}}, 40},
    };
    Records records;
    for (std::size_t i = 0; i < models.size(); ++i)
        records.push_back({(models[i].kind == "poly" ? "POLY " : models[i].kind == "rect" ? "RECT " : "CIRC ") + std::to_string(i),
                           models[i].line()});
    openShapes(records);
    spy = new PaintSpy(form->pic);
    screen = new ScreenCopy(form->pic);

    const auto modelLines = [&] {
        Texts texts;
        for (const Model& m : models)
            texts.push_back(m.line());
        return texts;
    };
    // states[0] is the list as opened and each later entry the lines after one undo step; nudging
    // is the row of the latest run of nudges, or -1.
    std::vector<Texts> states = {modelLines()};
    int nudging = -1;
    const auto stepTaken = [&](int nudged) {
        // Nudging row 2 twice replaces the last state, since the program merges both into one
        // step; an edit of another kind sets nudging to -1, so a later nudge of row 2 adds a
        // state.
        if (nudged >= 0 && nudged == nudging)
            states.back() = modelLines();
        else
            states.push_back(modelLines());
        nudging = nudged;
    };

    for (int step = 0; step < 160 && !HasFailure(); ++step) {
        const std::string where = "step " + std::to_string(step);
        if (number(0, 9) == 0)
            clickButton(form->btzoom);
        const int selected = number(0, int(models.size()) - 1);
        if (selected != form->obj->currentRow())
            form->obj->setCurrentRow(selected);
        Model& m = models[selected];
        switch (number(0, 5)) {
        case 0: {
            const bool shift = number(0, 1) == 1;
            const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
            const int k = number(0, 3);
            key(keys[k], shift ? Qt::ShiftModifier : Qt::NoModifier);
            const int by = shift ? 10 : 1;
            for (QPoint& point : m.points)
                point += QPoint(k == 0 ? -by : k == 1 ? by : 0, k == 2 ? -by : k == 3 ? by : 0);
            stepTaken(selected);
            break;
        }
        case 1: {
            if (m.kind != "poly")
                break;
            const int vertex = number(0, int(m.points.size()) - 1);
            const std::optional<Grip> grip = clearGrip(m, random);
            // The key is sent only if the handle picked happens to be the chosen vertex; otherwise
            // the step does nothing.
            if (!grip || grip->role != 'v' || grip->index != vertex)
                break;
            const QPoint at = shown(grip->at.x(), grip->at.y());
            hover(at.x(), at.y());
            key(Qt::Key_Delete);
            // At three vertices the key is still sent but refused, so neither the model nor the
            // undo states change.
            if (m.points.size() > 3) {
                m.points.erase(m.points.begin() + vertex);
                stepTaken(-1);
            }
            break;
        }
        default: {
            const std::optional<Grip> grip = clearGrip(m, random);
            if (!grip)
                break;
            const QPoint from = shown(grip->at.x(), grip->at.y());
            pressPicture(from.x(), from.y());
            QPoint to = from;
            // The first move of a drag may redraw everything, since the last step changed the
            // shapes; every later one rebuilds only where the outline was and is.
            for (int k = number(1, 5); k > 0; --k) {
                // first is also true after a move that came back to the press point, so the
                // repaint after such a move may be full too.
                const bool first = to == from;
                to = from + QPoint(number(-40, 40), number(-40, 40));
                const bool partly = moveAndCompare(to, where);
                EXPECT_TRUE(first || partly) << where;
            }
            releasePicture(to.x(), to.y());
            // The pointer's way is halved under zoom, to get the distance in picture pixels that
            // apply() expects.
            const QPoint d = form->btzoom->isChecked() ? QPoint(half(to.x() - from.x()), half(to.y() - from.y())) : to - from;
            const std::string before = m.line();
            apply(m, *grip, d);
            if (m.line() != before)
                stepTaken(-1);
            break;
        }
        }
        ASSERT_EQ(lines(), modelLines()) << where;
    }

    // With states 0, 1 and 2, the undos must show 1 and then 0, and the redos 1 and then 2.
    // Stopping at k = 1 keeps the unsigned k - 1 from wrapping below 0.
    for (std::size_t k = states.size() - 1; k > 0; --k) {
        form->Undo1->trigger();
        ASSERT_EQ(lines(), states[k - 1]) << "undo to state " << k - 1;
    }
    for (std::size_t k = 1; k < states.size(); ++k) {
        form->Redo1->trigger();
        ASSERT_EQ(lines(), states[k]) << "redo to state " << k;
    }
}

} // namespace
