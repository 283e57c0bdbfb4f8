#pragma once

#include "editor/outline.h"
#include "editor/scene_reading.h"

#include <QPoint>
#include <Qt>

#include <atomic>
#include <functional>
#include <optional>
#include <string>

class AreaMap;
class PictureView;
class PointerPlacing;

// A pointer event on the picture.
struct ToolPointer {
    QPoint at;          // in the view's own pixels
    OutlinePoint pixel; // the picture pixel there, as the zoom maps it
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers modifiers;
    bool buttonHeld = false; // a button pressed over the picture is still down
};

// The three texts of the Map Area Properties dialog, as typed.
struct AreaFields {
    std::string name;
    std::string url;
    std::string target;
};

// What a tool may reach of the window it works in, and nothing more.
class ToolContext {
public:
    virtual ~ToolContext() = default;

    // The shapes, changed only by their undoable commands.
    virtual AreaMap& document() = 0;
    virtual PictureView& view() = 0;
    // Where the pointer puts points: the grid, other areas, or where it is.
    virtual PointerPlacing& placing() = 0;
    // The Map Area Properties dialog as it was left: the texts on OK, nothing on Cancel.
    virtual std::optional<AreaFields> askAreaProperties() = 0;

    virtual int selectedShape() const = 0;
    virtual void selectShape(int index) = 0;
    // The picture with the shapes and the current tool's preview; fails as a redraw does.
    virtual void redraw() = 0;
    // Back to the idle tool, as Deselect leaves it, with Move Shape up.
    virtual void deselect() = 0;
    virtual void endMoveMode() = 0;
    // The position label.
    virtual void showPosition(OutlinePoint at) = 0;
    // The menu of the selected area, at a point of the view; a vertex there may be removed.
    virtual void showAreaMenu(QPoint at, bool onVertex, bool pointsToSpare) = 0;
    // Runs work on another thread while the window keeps painting; past a moment a box with
    // the text offers Cancel, which sets stop and leaves the work to end unseen. False then.
    virtual bool runAside(const char* text, std::function<void(const std::atomic_bool& stop)> work) = 0;
};

// A tool of the picture: the main window hands it each pointer event and key while it is the
// current one, and draws what it previews with the shapes.
class PictureTool {
public:
    virtual ~PictureTool() = default;

    virtual void press(const ToolPointer&) {}
    virtual void move(const ToolPointer&) {}
    virtual void release(const ToolPointer&) {}
    virtual void doubleClick() {}
    // Whether the tool takes the key; asked first with act false, so that a key it takes wins
    // over a shortcut of the window.
    virtual bool key(int, Qt::KeyboardModifiers, bool) { return false; }
    virtual Qt::CursorShape cursor() const = 0;
    // Adds what the tool shows to the redraw's scene.
    virtual void preview(SceneRequest&) const {}
};
