/*
 * Builds the request the picture view draws from: clean picture and drawing options first, then
 * the selected shape and the current tool's preview.
 */
#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "app/main_window/window_tools.h"
#include "editor/picture_view.h"

void TForm1::RedrawAreas(std::int32_t dx, std::int32_t dy)
{
    redrawScene(pic->pictureTravel(QPoint(0, 0), QPoint(dx, dy)));
}

void TForm1::redrawScene(std::optional<OutlinePoint> offset)
{
    // The view shows the clean picture's own pixels, shared, not copied.
    pic->setPicture(d->imageCopy);
    ApplyDrawingOptions();
    SceneRequest request;
    request.selected = selectedShape();
    currentTool().preview(request);
    // Comes after the preview, so that a given offset replaces one the tool may have put there.
    if (offset)
        request.offset = *offset;
    pic->redraw(std::move(request));
}
