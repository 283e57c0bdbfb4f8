/*
 * Holds the picture's tools together with the one context through which they reach the main
 * window. The tools are built on the ToolContext interface, and WindowToolContext ties it to the
 * form.
 */
#pragma once

#include "editor/tools/circle_tool.h"
#include "editor/tools/move_tool.h"
#include "editor/tools/pick_tool.h"
#include "editor/tools/pointer_placing.h"
#include "editor/tools/polygon_tool.h"
#include "editor/tools/rectangle_tool.h"
#include "editor/tools/trace_tool.h"

class TForm1;

// What the main window lets its tools reach.
class WindowToolContext final : public ToolContext {
public:
    explicit WindowToolContext(TForm1& form) : form_(form) {}

    AreaMap& document() override;
    PictureView& view() override;
    PointerPlacing& placing() override;
    std::optional<AreaFields> askAreaProperties() override;
    int selectedShape() const override;
    void selectShape(int index) override;
    void redraw() override;
    void deselect() override;
    void endMoveMode() override;
    void showPosition(OutlinePoint at) override;
    void showAreaMenu(QPoint at, bool onVertex, bool pointsToSpare) override;
    bool runAside(const char* text, std::function<void(const std::atomic_bool& stop)> work) override;

private:
    // Not owned: the form has to outlive the context and the tools that use it.
    TForm1& form_;
};

// The tools of the picture, each keeping what it is in the middle of.
struct WindowTools {
    // A tool's constructor must not call placing() on the context, which goes through the form's
    // pointer to this very struct, not yet set at that time.
    explicit WindowTools(TForm1& form) : context(form) {}

    // Stays ahead of the tools: members are built in the order of declaration, and each tool takes
    // the context as it is built.
    WindowToolContext context;
    PointerPlacing placing;
    PolygonTool polygon{context};
    RectangleTool rectangle{context};
    CircleTool circle{context};
    MoveTool move{context};
    PickTool pick{context};
    TraceTool trace{context};
};
