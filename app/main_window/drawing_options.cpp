#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "editor/picture_view.h"
#include "toolkit/widget_helpers.h"

#include <QScrollArea>

void TForm1::ApplyDrawingOptions()
{
    const DrawingOptions& options = d->options;
    setBackgroundColour(sb->viewport(), options.background);
    // A style it does not know leaves the pen solid, as a new bitmap's pen is.
    pic->setPen(options.lineColour, penStyleAt(options.lineStyle).value_or(Qt::SolidLine));
    pic->setTransparent(options.transparent);
}
