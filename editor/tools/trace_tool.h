#pragma once

#include "editor/region_trace.h"
#include "editor/tools/picture_tool.h"

#include <optional>
#include <vector>

// Trace Area: a click inside a region of the picture traces the region's outline into a
// polygon and shows it; the next click or Return asks for its properties and adds it, Escape
// lets it go. The colour tolerance is the tool's own, set while it is at work.
class TraceTool final : public PictureTool {
public:
    static constexpr int smallestTolerance = 0;
    static constexpr int largestTolerance = 255;

    explicit TraceTool(ToolContext& context) : context_(context) {}

    // Chosen or left: no traced polygon waits.
    void start() { traced_.reset(); }
    bool hasTrace() const { return traced_.has_value(); }
    int tolerance() const { return settings_.colourTolerance; }
    // Held to 0-255.
    void setTolerance(int tolerance);

    void release(const ToolPointer& pointer) override;
    bool key(int key, Qt::KeyboardModifiers modifiers, bool act) override;
    Qt::CursorShape cursor() const override { return Qt::CrossCursor; }

private:
    void trace(OutlinePoint seed);
    void addTraced();

    ToolContext& context_;
    TraceSettings settings_;
    std::optional<std::vector<OutlinePoint>> traced_;
};
