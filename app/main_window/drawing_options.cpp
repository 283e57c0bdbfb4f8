#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "editor/picture_control.h"
#include "toolkit/widget_helpers.h"

#include <QScrollArea>

void TForm1::ApplyDrawingOptions()
{
    const DrawingOptions& options = d->options;
    setBackgroundColour(sb->viewport(), options.background);
    Canvas& canvas = pic->bitmap();
    canvas.setPenColour(options.lineColour);
    pic->setTransparent(options.transparent);
    if (const std::optional<Qt::PenStyle> style = penStyleAt(options.lineStyle))
        canvas.setPenStyle(*style);
}
