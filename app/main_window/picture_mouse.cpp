/*
 * Routes pointer events and keys on the picture to the one tool that currentTool picks from the
 * editor state. Press, move and release are packed into a ToolPointer first, and the cursor is
 * refreshed afterwards because the tool's answer may have changed. The mouseDown flag is shared by
 * the handlers and reaches the tools as buttonHeld.
 */
#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "app/main_window/window_tools.h"
#include "editor/picture_view.h"

#include <QGuiApplication>
#include <QLabel>

bool TForm1::zoomed() const
{
    return pic->zoom().isTwice();
}

PictureTool& TForm1::currentTool()
{
    WindowTools& tools = *d->tools;
    switch (d->tool) {
    case Tool::Polygon: return tools.polygon;
    case Tool::Rectangle: return tools.rectangle;
    case Tool::Circle: return tools.circle;
    case Tool::Trace: return tools.trace;
    case Tool::None: break;
    }
    // Move mode counts only while no drawing tool is chosen; the cast gives both branches one
    // type.
    return d->moveMode ? static_cast<PictureTool&>(tools.move) : tools.pick;
}

void TForm1::showCursor()
{
    const Qt::CursorShape shape = currentTool().cursor();
    if (pic->cursor().shape() != shape)
        pic->setCursor(shape);
}

// A position on the picture control: mapped to the picture once there is one.
ToolPointer TForm1::pointerAt(int X, int Y, Qt::MouseButton button) const
{
    ToolPointer pointer;
    pointer.at = QPoint(X, Y);
    // Before a picture is loaded the control's own coordinates serve, so (30,40) stays (30,40).
    pointer.pixel = d->imageCopy ? pic->pictureAt(pointer.at) : OutlinePoint{X, Y};
    pointer.button = button;
    pointer.modifiers = QGuiApplication::keyboardModifiers();
    pointer.buttonHeld = d->mouseDown;
    return pointer;
}

void TForm1::picMouseDown(int X, int Y, Qt::MouseButton button)
{
    d->mouseDown = true;
    currentTool().press(pointerAt(X, Y, button));
    showCursor();
}

void TForm1::picMouseMove(int X, int Y)
{
    const OutlinePoint shown = pic->pictureAt(QPoint(X, Y));
    mp->setText(QString("(%1,%2)").arg(shown.x).arg(shown.y));
    currentTool().move(pointerAt(X, Y, Qt::NoButton));
    showCursor();
}

void TForm1::picMouseUp(int X, int Y, Qt::MouseButton button)
{
    PictureTool& tool = currentTool();
    // Built before the flag falls, so a release that ends a press still carries buttonHeld true.
    const ToolPointer pointer = pointerAt(X, Y, button);
    d->mouseDown = false;
    tool.release(pointer);
    showCursor();
}

void TForm1::picDblClick()
{
    // In move mode the release that follows a double-click therefore carries buttonHeld false.
    if (d->moveMode)
        d->mouseDown = false;
    currentTool().doubleClick();
    showCursor();
}

bool TForm1::pictureKey(int key, Qt::KeyboardModifiers modifiers, bool act)
{
    const bool taken = currentTool().key(key, modifiers, act);
    if (taken && act)
        showCursor();
    return taken;
}
