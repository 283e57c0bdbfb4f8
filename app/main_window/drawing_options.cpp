#include "app/main_window/main_window.h"

#include "app/options_dialog.h"
#include "editor/picture_control.h"
#include "toolkit/widget_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollArea>

namespace {

// The line styles by their index in the Options dialog's list.
constexpr Qt::PenStyle lineStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                       Qt::DashDotDotLine};

} // namespace

void TForm1::ApplyDrawingOptions()
{
    setBackgroundColour(sb->viewport(), foptions->bg->colour());
    Canvas& canvas = pic->bitmap();
    canvas.setPenColour(foptions->lc->colour());
    pic->setTransparent(foptions->cbtrans->isChecked());
    const int style = foptions->ls->currentIndex();
    if (style >= 0 && style < static_cast<int>(std::size(lineStyles)))
        canvas.setPenStyle(lineStyles[style]);
}
