/*
 * Checks that the drawing options reach the picture view and the area around it. Each test sets
 * options through the fixture and reads back the pen, the colours or the options then shown. The
 * last one applies them while no picture is loaded.
 */
#include "app/options_dialog.h"
#include "editor/picture_view.h"
#include "tests/support/program_fixture.h"
#include "toolkit/colour_ref.h"

#include <QComboBox>
#include <QScrollArea>

namespace {

using DrawingOptionsTest = ProgramTest;

TEST_F(DrawingOptionsTest, EachOfferedLineStyleDrawsWithItsPen)
{
    start();
    // The position in this table is the lineStyle value as well as the row in the dialog's list,
    // so the order matters.
    const std::pair<const char*, Qt::PenStyle> styles[] = {{"Solid", Qt::SolidLine},
                                                           {"Dash", Qt::DashLine},
                                                           {"Dot", Qt::DotLine},
                                                           {"DashDot", Qt::DashDotLine},
                                                           {"DashDotDot", Qt::DashDotDotLine}};
    QComboBox* list = windows->foptions->ls;
    // Stops before the loop if the list is longer or shorter, since its index also reads the
    // table.
    ASSERT_EQ(list->count(), static_cast<int>(std::size(styles)));
    for (int index = 0; index < list->count(); ++index) {
        const auto& [name, pen] = styles[index];
        SCOPED_TRACE(name);
        EXPECT_EQ(list->itemText(index), name);
        DrawingOptions options = shownOptions();
        options.lineStyle = index;
        chooseOptions(options);
        EXPECT_EQ(form->pic->penStyle(), pen);
        EXPECT_EQ(shownOptions().lineStyle, index);
    }
}

TEST_F(DrawingOptionsTest, TheyAreCopiedOntoTheDisplay)
{
    start();
    // 12632256 is 0xC0C0C0, a light grey for the display; the pen is green, and line style 3 is
    // DashDot.
    chooseOptions({true, colourFromRef(12632256), colourFromRef(0x00FF00), 3});
    EXPECT_EQ(colourToRef(form->sb->viewport()->palette().color(QPalette::Window)), 12632256);
    EXPECT_EQ(colourToRef(form->pic->penColour()), 0x00FF00);
    EXPECT_EQ(form->pic->penStyle(), Qt::DashDotLine);
    EXPECT_TRUE(form->pic->transparent());
}

TEST_F(DrawingOptionsTest, NoLineStyleDrawsWithTheSolidPenOfANewPicture)
{
    start();
    DrawingOptions options = shownOptions();
    // Starts from the dashed pen, so that the solid one seen later must come from the change to
    // -1.
    options.lineStyle = 1;
    chooseOptions(options);
    ASSERT_EQ(form->pic->penStyle(), Qt::DashLine);
    options.lineStyle = -1;
    chooseOptions(options);
    EXPECT_EQ(form->pic->penStyle(), Qt::SolidLine);
    // The options do not keep the -1; they show style 0, which is Solid.
    EXPECT_EQ(shownOptions().lineStyle, 0);
}

TEST_F(DrawingOptionsTest, ApplyWithoutAnImageShowsNothing)
{
    // Called without start() or a loaded picture; it must neither create a picture nor give any
    // pixels to show.
    form->ApplyDrawingOptions();
    EXPECT_FALSE(form->pic->picture());
    EXPECT_TRUE(form->pic->shownPixels(form->pic->rect()).isNull());
}

} // namespace
