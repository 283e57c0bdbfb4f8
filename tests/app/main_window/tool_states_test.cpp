/*
 * Walks the main window through scripted sequences of user actions and checks after every action
 * which of six tool buttons are enabled. An action pairs a printable name with a pointer to a
 * fixture method, and a sequence lists actions together with the button string expected after
 * them. The one parameterised test runs once per sequence, in a fresh fixture, calling each method
 * on itself. Actions that end a shape must have their dialog answer waiting before they act.
 */
#include "tests/support/modal.h"
#include "tests/support/program_fixture.h"

#include <QToolButton>

#include <ostream>
#include <utility>
#include <vector>

namespace {

// The action methods are public because the constants below take their addresses from outside the
// class. The drag is private since it is reached only through its OK and Cancel forms.
class ToolStatesTest : public ProgramTest {
public:
    // No picture is loaded here, so each sequence starts without one and must load it as a step of
    // its own.
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
    }

    // Each tool button's letter while it is enabled, "-" while not: Deselect, Polygon,
    // Rectangle, Circle, Zoom, Move.
    std::string enabledTools() const
    {
        // The order of this table fixes the position of each letter in the result, and every
        // expected string relies on it. With all but Move enabled the result is "NPRCZ-".
        const std::pair<const QToolButton*, char> tools[] = {{form->btnone, 'N'}, {form->btpoly, 'P'},
                                                             {form->btrec, 'R'},  {form->btcir, 'C'},
                                                             {form->btzoom, 'Z'}, {form->btmove, 'M'}};
        std::string letters;
        for (const auto& [button, letter] : tools)
            letters += button->isEnabled() ? letter : '-';
        return letters;
    }

    void loadPicture() { loadWhitePicture({100, 80}); }
    void cancelLoad() { loadImage({}); }
    void polygon() { clickButton(form->btpoly); }
    void rectangle() { clickButton(form->btrec); }
    void circle() { clickButton(form->btcir); }
    void deselect() { clickButton(form->btnone); }
    void zoom() { clickButton(form->btzoom); }
    void clickAPoint()
    {
        // Successive clicks land on different points: (10,20), (30,30), (50,40). On the 100 by 80
        // picture the fifth, (90,60), is the last one inside; a sixth would be at x = 110.
        clickPicture(10 + 20 * clicks, 20 + 10 * clicks);
        ++clicks;
    }
    void clickAPointThenOk() { answeredWith(true, &ToolStatesTest::clickAPoint); }
    void clickAPointThenCancel() { answeredWith(false, &ToolStatesTest::clickAPoint); }
    void deselectThenOk() { answeredWith(true, &ToolStatesTest::deselect); }
    void deselectThenCancel() { answeredWith(false, &ToolStatesTest::deselect); }
    void polygonThenOk() { answeredWith(true, &ToolStatesTest::polygon); }
    void dragACircleThenOk() { answeredWith(true, &ToolStatesTest::dragACircle); }
    void dragACircleThenCancel() { answeredWith(false, &ToolStatesTest::dragACircle); }

private:
    void dragACircle()
    {
        pressPicture(50, 40);
        movePicture(60, 40);
        releasePicture(60, 40);
    }
    // The action opens the area dialog, which is answered with OK or Cancel.
    void answeredWith(bool ok, void (ToolStatesTest::*action)())
    {
        // The answer is queued first because the dialog opens while the action is still running,
        // so nothing after the call could supply it.
        answerProperties({"a", "", ""}, ok);
        (this->*action)();
    }

    // Counts over the whole sequence and is not reset by a new picture or tool. Each test gets its
    // own fixture object, so it starts from 0 every time.
    int clicks = 0;
};

struct Action {
    const char* name;
    void (ToolStatesTest::*run)();
};

// These constants bear the names of the methods they point to. At namespace scope the bare name
// means the constant, which lets the sequences below read as plain lists of steps.
const Action loadPicture{"Load Image", &ToolStatesTest::loadPicture};
const Action cancelLoad{"Load Image cancelled", &ToolStatesTest::cancelLoad};
const Action polygon{"Polygon Tool", &ToolStatesTest::polygon};
const Action polygonThenOk{"Polygon Tool that ends the polygon, OK", &ToolStatesTest::polygonThenOk};
const Action rectangle{"Rectangle Tool", &ToolStatesTest::rectangle};
const Action circle{"Circle Tool", &ToolStatesTest::circle};
const Action deselect{"Deselect Tool", &ToolStatesTest::deselect};
const Action deselectThenOk{"Deselect Tool that ends the polygon, OK", &ToolStatesTest::deselectThenOk};
const Action deselectThenCancel{"Deselect Tool that ends the polygon, Cancel", &ToolStatesTest::deselectThenCancel};
const Action zoom{"Zoom", &ToolStatesTest::zoom};
const Action clickAPoint{"a click on the picture", &ToolStatesTest::clickAPoint};
const Action clickAPointThenOk{"a click that ends the rectangle, OK", &ToolStatesTest::clickAPointThenOk};
const Action clickAPointThenCancel{"a click that ends the rectangle, Cancel", &ToolStatesTest::clickAPointThenCancel};
const Action dragACircleThenOk{"a circle dragged, OK", &ToolStatesTest::dragACircleThenOk};
const Action dragACircleThenCancel{"a circle dragged, Cancel", &ToolStatesTest::dragACircleThenCancel};

struct Step {
    Action action;
    // The expected result of enabledTools() once the action has returned, not before it.
    const char* enabled;
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
    // GoogleTest finds this by argument lookup and prints a failing parameter by its name instead
    // of its raw bytes.
    friend void PrintTo(const Sequence& s, std::ostream* out) { *out << s.name; }
};

// A drawing tool at work holds the move back; nothing works before a picture was chosen.
constexpr const char* idle = "NPRCZM";
// Differs from idle only in the last place: Zoom and the other tools stay enabled while a shape is
// being drawn.
constexpr const char* drawing = "NPRCZ-";

class ToolStates : public ToolStatesTest, public testing::WithParamInterface<Sequence> {};

TEST_P(ToolStates, FollowEachStepOfTheUser)
{
    EXPECT_EQ(enabledTools(), "N-----") << "before any step";
    int number = 0;
    for (const Step& step : GetParam().steps) {
        // The trace is built on every pass, so the increment inside it is what numbers the steps,
        // starting from 1.
        SCOPED_TRACE(testing::Message() << "step " << ++number << ": " << step.action.name);
        (this->*step.action.run)();
        // A mismatch does not stop the loop, so the remaining steps still run and report under
        // their own numbers.
        EXPECT_EQ(enabledTools(), step.enabled);
    }
}

// Whether a step uses the plain or the "ThenOk" action says whether a dialog is expected. In
// PolygonEndedByItsOwnTool the Polygon button first ends a polygon with one point and is answered;
// pressed again with no point set, it returns to idle with no answer queued. The names become test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ToolStates,
    testing::Values(
        Sequence{"NoPictureChosen", {{cancelLoad, "N-----"}}},
        Sequence{"PictureLoadedAndZoomed", {{loadPicture, idle}, {zoom, idle}, {zoom, idle}}},
        Sequence{"PolygonFinished",
                 {{loadPicture, idle}, {polygon, drawing}, {clickAPoint, drawing}, {clickAPoint, drawing},
                  {deselectThenOk, idle}}},
        Sequence{"PolygonCancelled",
                 {{loadPicture, idle}, {polygon, drawing}, {clickAPoint, drawing}, {deselectThenCancel, idle}}},
        Sequence{"PolygonEndedByItsOwnTool",
                 {{loadPicture, idle}, {polygon, drawing}, {clickAPoint, drawing}, {polygonThenOk, idle},
                  {polygon, drawing}, {polygon, idle}}},
        Sequence{"RectangleFinished",
                 {{loadPicture, idle}, {rectangle, drawing}, {clickAPoint, drawing}, {clickAPointThenOk, idle}}},
        Sequence{"RectangleCancelled",
                 {{loadPicture, idle}, {rectangle, drawing}, {clickAPoint, drawing}, {clickAPointThenCancel, idle}}},
        Sequence{"CircleFinished", {{loadPicture, idle}, {circle, drawing}, {dragACircleThenOk, idle}}},
        Sequence{"CircleCancelled", {{loadPicture, idle}, {circle, drawing}, {dragACircleThenCancel, idle}}},
        Sequence{"ToolsLeftByDeselect",
                 {{loadPicture, idle}, {rectangle, drawing}, {clickAPoint, drawing}, {deselect, idle},
                  {circle, drawing}, {deselect, idle}, {deselect, idle}}},
        Sequence{"ToolsSwitched",
                 {{loadPicture, idle}, {polygon, drawing}, {rectangle, drawing}, {circle, drawing}, {zoom, drawing},
                  {polygon, idle}}},
        Sequence{"PictureLoadedWhileDrawing",
                 {{loadPicture, idle}, {rectangle, drawing}, {clickAPoint, drawing}, {loadPicture, idle}}}),
    [](const testing::TestParamInfo<Sequence>& info) { return info.param.name; });

} // namespace
