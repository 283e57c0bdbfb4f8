/*
 * Plays pointer drags on a program window and checks its picture against a second window that gets
 * a full redraw. The fixture loads one picture and one map file into both windows, then run sends
 * them one step at a time, compares them and reports whether part of the visible picture was left
 * unpainted. One test plays fixed lists of steps under different tools, zooms and line styles, the
 * other plays drags from a seeded generator. Steps build on each other: a press is remembered
 * until its release, and a later drag starts from the shapes as the earlier one left them.
 */
#include "app/options_dialog.h"
#include "editor/picture_view.h"
#include "tests/support/modal.h"
#include "tests/support/paint_spy.h"
#include "tests/support/program_fixture.h"
#include "tests/support/random_coords.h"
#include "toolkit/row_list.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstring>
#include <optional>
#include <random>

namespace {

// A picture with detail everywhere, so that a pixel restored from the wrong place shows.
QImage patterned(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // Each channel wraps at 256 on its own: red goes from 255 at x = 85 to 2 at x = 86, and green
    // from 255 at y = 51 to 4 at y = 52. Neighbours still differ, so a shift by a single pixel
    // changes the bytes.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb((x * 3) & 0xFF, (y * 5) & 0xFF, (x ^ y) & 0xFF));
    return picture;
}

bool samePixels(const QImage& a, const QImage& b)
{
    // The size, format and line length are compared first, so that memcmp reads the same number of
    // bytes from both images and never runs past the end of the smaller one.
    return a.size() == b.size() && a.format() == b.format() && a.bytesPerLine() == b.bytesPerLine()
        && std::memcmp(a.constBits(), b.constBits(), static_cast<std::size_t>(a.sizeInBytes())) == 0;
}

// One record of a map file. Both pointers are borrowed, so the text behind them must outlive the
// shape.
struct Shape {
    const char* entry;
    const char* line;
};

// A pointer step on the picture: press, move or release.
struct Step {
    char action;
    int x;
    int y;
};

// Every pointer move runs on two windows with the same shapes and the same inputs: the
// patched one as the user drives it, and the whole one, whose picture is rebuilt after each
// move by a full RedrawAreas with the same offsets. Both must show the same bytes and the same
// errors after every move, and commit the same lines at every release.
class MoveStepTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
        // The second program gets a folder of its own below the test's folder, so its map page has
        // a different path from the first one's.
        QDir().mkpath(folder.filePath("whole"));
        wholeWindows = std::make_unique<ProgramWindows>(ProgramPlaces{folder.filePath("whole") + "/", folder.filePath("whole/zvmap.htm"), "http://home.test",
                                                                      "http://127.0.0.1:9", folder.filePath("config"),
                                                                      linkOpenerDouble()});
        whole = wholeWindows->Form1.get();
        whole->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(whole));
        // Waits up to two seconds for the timer to stop, so that the steps begin on a window that
        // has finished starting.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !whole->Timer1->isActive(); }, 2000));
        spy = new PaintSpy(form->pic);
        screen = new ScreenCopy(form->pic);
    }

    void TearDown() override
    {
        // The second program goes first, while everything the base fixture set up still exists.
        // After this the pointer to its form dangles.
        wholeWindows.reset();
        ProgramTest::TearDown();
    }

    // Brings both windows to the same start through their own buttons and dialogs: picture, map,
    // line style, selected row, then one redraw without offset. Both read the same two files, so a
    // later difference can't come from the input.
    void setUpBoth(const std::vector<Shape>& shapes, int selected, int lineStyle)
    {
        const QString picture = writePicture("patterned.bmp", patterned(200, 150), "BMP");
        QByteArray records;
        // A record is the entry, the separator and the area line, ended by CR LF, for example RECT
        // b;!;<area ...>.
        for (const Shape& shape : shapes)
            records += QByteArray(shape.entry) + ";!;" + shape.line + "\r\n";
        const QString map = writeBytes("shapes.map", records);
        for (ProgramWindows* windows : {this->windows.get(), wholeWindows.get()}) {
            TForm1& each = *windows->Form1;
            // The answer has to be waiting before the click, because the click is what opens the
            // dialog.
            answerNextFileDialog([picture](QFileDialog* dialog) { chooseFile(dialog, picture); });
            clickButton(each.btload);
            ASSERT_EQ(MainWindowProbe(each).imageCopy()->size(), QSize(200, 150));
            answerNextFileDialog([map](QFileDialog* dialog) { chooseFile(dialog, map); });
            clickButton(each.SpeedButton1);
            chooseLineStyle(*windows, lineStyle);
            // The row can be selected only now, since the list gets its rows from the map opened
            // above.
            each.obj->setCurrentRow(selected);
            // A broken line stops this redraw as it stops every later one; the moves show it.
            try {
                each.RedrawAreas(0, 0);
            } catch (const std::exception&) {
            }
        }
    }

    void clickOnBoth(QToolButton* TForm1::*button)
    {
        clickButton(form->*button);
        clickButton(whole->*button);
    }

    // Changes the line style the way a user does. The current options are read first and only the
    // style is replaced, so the others go back as they were. The answer is tied to this window's
    // own dialog, which matters because two programs are open at once.
    void chooseLineStyle(ProgramWindows& each, int style)
    {
        Tfoptions* dialog = each.foptions.get();
        answerNextModal(
            [dialog, style](QWidget*) {
                DrawingOptions options = dialog->options();
                options.lineStyle = style;
                dialog->showOptions(options);
                QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
            },
            [dialog](QWidget* modal) { return modal == dialog; });
        clickButton(each.Form1->SpeedButton2);
    }

    void setLineStyleOnBoth(int style)
    {
        chooseLineStyle(*windows, style);
        chooseLineStyle(*wholeWindows, style);
    }

    // Runs the step on both windows; after a move, compares them. Returns whether the
    // patched window repainted less than all of its picture.
    bool run(const Step& step, const std::string& where)
    {
        ErrorRecorder::messages().clear();
        QStringList wholeErrors;
        // The second window's handlers are called directly, not through events, so their
        // exceptions arrive here. The first window's errors are read from ErrorRecorder instead.
        const auto onWhole = [&](const std::function<void()>& action) {
            try {
                action();
            } catch (const std::exception& error) {
                wholeErrors << QString::fromUtf8(error.what());
            }
        };
        switch (step.action) {
        case 'p':
            pressPicture(step.x, step.y);
            onWhole([&] { whole->picMouseDown(step.x, step.y); });
            pressed = step;
            // A press or release is no move, so the result is false and callers must not count it.
            return false;
        case 'r':
            releasePicture(step.x, step.y);
            onWhole([&] { whole->picMouseUp(step.x, step.y); });
            pressed.reset();
            EXPECT_EQ(probe().lines(), MainWindowProbe(*whole).lines()) << where;
            return false;
        default:
            break;
        }
        movePicture(step.x, step.y);
        onWhole([&] { whole->picMouseMove(step.x, step.y); });
        const QStringList patchedErrors = ErrorRecorder::messages();
        // Only errors of the full redraw below are expected. One that picMouseMove already raised
        // would otherwise stand in the list twice.
        wholeErrors.clear();
        // A press is remembered under every tool, but only Move Shape shifts a shape while
        // dragging. With the circle tool the full redraw therefore gets offsets of 0.
        const bool dragging = pressed && whole->btmove->isChecked();
        // The offsets are the press minus the current point: a press at 60,60 and a move to 65,58
        // give -5 and 2. They are counted from the press, not from the previous move.
        onWhole([&] { whole->RedrawAreas(dragging ? pressed->x - step.x : 0, dragging ? pressed->y - step.y : 0); });

        EXPECT_TRUE(samePixels(screen->shown(), visibleComposition(*whole->pic))) << where;
        EXPECT_EQ(patchedErrors, wholeErrors) << where;
        const QRegion painted = spy->takePainted();
        // Anything left of the visible region after taking away what was painted means that the
        // move was patched. A repaint of the whole visible picture leaves nothing and gives false.
        return !(form->pic->visibleRegion() - painted).isEmpty();
    }

    std::unique_ptr<ProgramWindows> wholeWindows;
    TForm1* whole = nullptr;
    // The press of the drag under way, if any.
    std::optional<Step> pressed;
    PaintSpy* spy = nullptr;
    ScreenCopy* screen = nullptr;
};

// The cases select shapes by their position here, so a new one belongs at the end. The shapes
// cover each other on purpose: the circle spans 70 to 130 across, inside the 60 to 150 of RECT b.
// RECT e gives its larger x first, 140 before 40.
const std::vector<Shape> overlapping = {
    {"POLY a", "<area shape=\"poly\" coords=\"30,30,90,40,70,100,20,80\" href=\"a\" target=\"\">"},
    {"RECT b", "<area shape=\"rect\" coords=\"60,50,150,120\" href=\"b\" target=\"\">"},
    {"CIRC c", "<area shape=\"circ\" coords=\"100,75,30\" href=\"c\" target=\"\">"},
    {"circ not drawn", "<area shape=\"circ\" coords=\"40,40,10\" href=\"d\" target=\"\">"},
    {"RECT e", "<area shape=\"rect\" coords=\"140,20,40,110\" href=\"e\" target=\"\">"},
};

// What a case demands of its moves: that each one leaves part of the picture unpainted, or that at
// least one does and at least one does not.
enum class Patches { EveryMove, Some };

struct MoveCase {
    const char* name;
    std::vector<Shape> shapes;
    int selected;
    int lineStyle;
    bool zoomed;
    bool circleTool;
    std::vector<Step> steps;
    Patches patches;
};

// GoogleTest finds this by the argument's type and shows the case's name in messages in place of
// its raw bytes.
void PrintTo(const MoveCase& c, std::ostream* out)
{
    *out << c.name;
}

class MoveSequenceTest : public MoveStepTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(MoveSequenceTest, EveryMoveGivesThePictureOfAWholeRedraw)
{
    const MoveCase& c = GetParam();
    setUpBoth(c.shapes, c.selected, c.lineStyle);
    if (c.zoomed)
        clickOnBoth(&TForm1::btzoom);
    clickOnBoth(c.circleTool ? &TForm1::btcir : &TForm1::btmove);
    // Discards what the set-up painted, so that it isn't counted against the first move.
    spy->takePainted();

    int moves = 0;
    int patched = 0;
    for (std::size_t k = 0; k < c.steps.size(); ++k) {
        const Step& step = c.steps[k];
        const bool patch = run(step, "step " + std::to_string(k));
        if (step.action != 'm')
            continue;
        ++moves;
        patched += patch ? 1 : 0;
        // A release commits the move as it shows, so a later drag goes on from the same pixels.
        if (c.patches == Patches::EveryMove) {
            EXPECT_TRUE(patch) << "step " << k;
        }
    }
    if (c.patches == Patches::Some) {
        EXPECT_TRUE(patched > 0 && patched < moves) << patched << " of " << moves;
    }
}

// The first drag ends 20 to the left and 30 down from its press, the second 39 to the right and 19
// up. The second press thus meets shapes that a release has already moved.
const std::vector<Step> aDragAndAnother = {{'p', 60, 60}, {'m', 61, 60}, {'m', 65, 58},  {'m', 80, 75},
                                           {'m', 40, 90}, {'r', 40, 90}, {'p', 50, 50},  {'m', 52, 53},
                                           {'m', 90, 30}, {'m', 89, 31}, {'r', 89, 31}};

// In the overflow case the far side lies at 2147483600, 47 below the largest 32-bit int. The move
// from 60 to 150 would add 90 and pass it, while the other moves go left and fit, hence
// Patches::Some. Its release is back at the press point, so it commits no shift. The names become
// parts of test names and must stay unique, with letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Sequences, MoveSequenceTest,
    testing::Values(
        MoveCase{"PolygonOverOthersSolid", overlapping, 0, 0, false, false, aDragAndAnother, Patches::EveryMove},
        MoveCase{"RectangleDashed", overlapping, 1, 1, false, false, aDragAndAnother, Patches::EveryMove},
        MoveCase{"CircleDotted", overlapping, 2, 2, false, false, aDragAndAnother, Patches::EveryMove},
        MoveCase{"UndrawnKind", overlapping, 3, 1, false, false, aDragAndAnother, Patches::EveryMove},
        MoveCase{"PolygonZoomedDashDot", overlapping, 0, 3, true, false,
                 {{'p', 61, 61}, {'m', 62, 61}, {'m', 65, 58}, {'m', 64, 57}, {'m', 101, 143}, {'m', 20, 3}, {'r', 20, 3}},
                 Patches::EveryMove},
        MoveCase{"CircleZoomedDashDotDot", overlapping, 2, 4, true, false, aDragAndAnother, Patches::EveryMove},
        MoveCase{"LeavesThePictureAndComesBack", overlapping, 4, 1, false, false,
                 {{'p', 60, 60}, {'m', 300, 60}, {'m', 900, 700}, {'m', -400, -300}, {'m', -90, 30}, {'m', 62, 61},
                  {'r', 62, 61}},
                 Patches::EveryMove},
        MoveCase{"CircleDragOverSelectedDashed", overlapping, 1, 1, false, true,
                 {{'m', 10, 10}, {'m', 12, 11}, {'p', 100, 75}, {'m', 110, 80}, {'m', 140, 90}, {'m', 60, 20},
                  {'m', 190, 140}, {'m', 101, 76}},
                 Patches::EveryMove},
        MoveCase{"CircleDragZoomedDotted", overlapping, -1, 2, true, true,
                 {{'p', 100, 75}, {'m', 110, 80}, {'m', 180, 91}, {'m', 300, 260}, {'m', 101, 76}},
                 Patches::EveryMove},
        MoveCase{"ALineFailsAfterTheMovedOne",
                 {overlapping[0], overlapping[1],
                  {"POLY broken", "<area shape=\"poly\" coords=\"1,x,5,5\" href=\"\" target=\"\">"}},
                 0, 1, false, false, {{'p', 60, 60}, {'m', 61, 60}, {'m', 70, 62}, {'r', 70, 62}}, Patches::EveryMove},
        MoveCase{"TheMovedLineOverflowsOnTheWay",
                 {overlapping[1], {"RECT far", "<area shape=\"rect\" coords=\"10,10,2147483600,50\" href=\"\" target=\"\">"},
                  overlapping[2]},
                 1, 1, false, false,
                 {{'p', 60, 60}, {'m', 50, 60}, {'m', 40, 65}, {'m', 150, 60}, {'m', 45, 60}, {'m', 30, 62}, {'r', 60, 60}},
                 Patches::Some}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(MoveStepTest, HundredsOfRandomMovesGiveThePictureOfAWholeRedraw)
{
    // The fixed seed makes a failure repeatable with the same standard library. Another library
    // may turn the same seed into other numbers, as the distribution's method is not standardized.
    std::mt19937 random(1103);
    const auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<std::string> lines;
    std::vector<Shape> shapes;
    std::vector<std::string> entries;
    for (int i = 0; i < 24; ++i) {
        const int x = number(-20, 190);
        const int y = number(-20, 140);
        static constexpr RandomShape kinds[] = {RandomShape::Polygon, RandomShape::Rectangle, RandomShape::Circle};
        static constexpr const char* kindWords[] = {"poly", "rect", "circ"};
        const std::string coords = randomCoords(random, kinds[i % 3], x, y);
        const char* kind = kindWords[i % 3];
        entries.push_back(std::string(i % 3 == 0 ? "POLY " : i % 3 == 1 ? "RECT " : "CIRC ") + std::to_string(i));
        lines.push_back("<area shape=\"" + std::string(kind) + "\" coords=\"" + coords + "\" href=\"\" target=\"\">");
    }
    // The pointers are taken only once both vectors are full. Taken in the loop above, they could
    // dangle as soon as a vector grew and moved its strings.
    for (std::size_t i = 0; i < lines.size(); ++i)
        shapes.push_back({entries[i].c_str(), lines[i].c_str()});
    setUpBoth(shapes, 0, 1);
    spy->takePainted();

    int moves = 0;
    int patched = 0;
    // The limit is tested between drags, so the last one is played to its end: at 299 moves,
    // another 12 make 311.
    for (int drag = 0; moves < 300; ++drag) {
        // Three of the six values change the selection, the zoom or the line style before a drag,
        // the other three change nothing.
        switch (number(0, 5)) {
        case 0:
            form->obj->setCurrentRow(number(0, 23));
            // Copies the row instead of drawing a second number, which would select different
            // shapes in the two windows.
            whole->obj->setCurrentRow(form->obj->currentRow());
            break;
        case 1:
            clickOnBoth(&TForm1::btzoom);
            break;
        case 2:
            setLineStyleOnBoth(number(0, 4));
            break;
        default:
            break;
        }
        if (!form->btmove->isChecked())
            clickOnBoth(&TForm1::btmove);
        const std::string where = "drag " + std::to_string(drag);
        run({'p', number(0, 150), number(0, 110)}, where);
        // The points reach 60 beyond the picture even at twice its size, 400 by 300. The move
        // number in messages counts down, so move 1 is the last of its drag.
        for (int k = number(1, 12); k > 0; --k, ++moves)
            patched += run({'m', number(-60, 460), number(-60, 360)}, where + " move " + std::to_string(k)) ? 1 : 0;
        run({'r', number(-60, 460), number(-60, 360)}, where);
        // Once the windows differ, later drags would mostly repeat the same failure.
        if (HasFailure())
            return;
    }
    // Equal pictures alone would also pass if every move repainted everything, so more than half
    // must be patched: at least 156 of 311.
    EXPECT_GT(patched, moves / 2);
}

} // namespace
