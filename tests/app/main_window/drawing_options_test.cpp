#include "app/options_dialog.h"
#include "editor/picture_control.h"
#include "tests/support/program_fixture.h"
#include "toolkit/colour_ref.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollArea>

namespace {

using DrawingOptionsTest = ProgramTest;

TEST_F(DrawingOptionsTest, EachOfferedLineStyleDrawsWithItsPen)
{
    start();
    const std::pair<const char*, Qt::PenStyle> styles[] = {{"Solid", Qt::SolidLine},
                                                           {"Dash", Qt::DashLine},
                                                           {"Dot", Qt::DotLine},
                                                           {"DashDot", Qt::DashDotLine},
                                                           {"DashDotDot", Qt::DashDotDotLine}};
    QComboBox* list = windows->foptions->ls;
    ASSERT_EQ(list->count(), static_cast<int>(std::size(styles)));
    for (int index = 0; index < list->count(); ++index) {
        const auto& [name, pen] = styles[index];
        SCOPED_TRACE(name);
        EXPECT_EQ(list->itemText(index), name);
        list->setCurrentIndex(index);
        form->ApplyDrawingOptions();
        EXPECT_EQ(form->pic->bitmap().penStyle(), pen);
    }
}

TEST_F(DrawingOptionsTest, ApplyCopiesThemOntoTheDisplay)
{
    start();
    windows->foptions->bg->setColour(colourFromRef(12632256));
    windows->foptions->lc->setColour(colourFromRef(0x00FF00));
    windows->foptions->cbtrans->setChecked(true);
    windows->foptions->ls->setCurrentIndex(3);
    form->ApplyDrawingOptions();
    EXPECT_EQ(colourToRef(form->sb->viewport()->palette().color(QPalette::Window)), 12632256);
    EXPECT_EQ(colourToRef(form->pic->bitmap().penColour()), 0x00FF00);
    EXPECT_EQ(form->pic->bitmap().penStyle(), Qt::DashDotLine);
    EXPECT_TRUE(form->pic->transparent());
}

TEST_F(DrawingOptionsTest, NoLineStyleLeavesThePenAsItWas)
{
    start();
    windows->foptions->ls->setCurrentIndex(1);
    form->ApplyDrawingOptions();
    windows->foptions->ls->setCurrentIndex(-1);
    form->ApplyDrawingOptions();
    EXPECT_EQ(form->pic->bitmap().penStyle(), Qt::DashLine);
    // A new display picture starts with a solid pen.
    form->RedrawAreas(0, 0);
    EXPECT_EQ(form->pic->bitmap().penStyle(), Qt::SolidLine);
}

TEST_F(DrawingOptionsTest, ApplyWithoutAnImageMakesAnEmptyBitmap)
{
    form->ApplyDrawingOptions();
    EXPECT_TRUE(form->pic->hasPicture());
    EXPECT_EQ(form->pic->bitmap().image().size(), QSize(0, 0));
}

} // namespace
