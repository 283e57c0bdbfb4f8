/*
 * Turns a clicked pixel into a polygon that waits for confirmation. The optional polygon is the
 * whole state: empty, a left click starts a trace; filled, a click or key adds or drops it. The
 * tracing runs through the context on its own copies, and only a finished, usable outline is
 * stored.
 */
#include "editor/tools/trace_tool.h"

#include "editor/picture_view.h"
#include "editor/point_text.h"
#include "editor/tools/shape_adding.h"

#include <algorithm>
#include <memory>

void TraceTool::setTolerance(int tolerance)
{
    settings_.colourTolerance = std::clamp(tolerance, smallestTolerance, largestTolerance);
}

void TraceTool::release(const ToolPointer& pointer)
{
    if (pointer.button != Qt::LeftButton)
        return;
    if (traced_) {
        addTraced();
        return;
    }
    // The pixel under the pointer itself: the Zoom 2X mapping of clicks may land beside it.
    const ZoomFactor zoom = context_.view().zoom();
    trace({static_cast<std::int32_t>(pictureUnder(pointer.at.x(), zoom)),
           static_cast<std::int32_t>(pictureUnder(pointer.at.y(), zoom))});
}

bool TraceTool::key(int key, Qt::KeyboardModifiers modifiers, bool act)
{
    // Return and Enter on the keypad carry the keypad modifier, so that one is let through.
    if (!traced_ || (modifiers & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Without act the answer only tells whether the key would be taken; nothing changes.
        if (act)
            addTraced();
        return true;
    case Qt::Key_Escape:
        if (act) {
            traced_.reset();
            context_.redraw();
        }
        return true;
    default:
        return false;
    }
}

void TraceTool::trace(OutlinePoint seed)
{
    const std::optional<QImage>& shown = context_.view().picture();
    if (!shown)
        return;
    // The work owns what it reads and writes: a cancelled trace runs on to its end unseen.
    auto found = std::make_shared<TracedPolygon>();
    const bool finished = context_.runAside(
        "Tracing the area...", [found, picture = *shown, seed, settings = settings_](const std::atomic_bool& stop) {
            *found = traceRegion(picture, QPoint(seed.x, seed.y), settings, [&stop] { return !stop; });
        });
    // Fewer than three points enclose nothing; the next click then traces again.
    if (!finished || found->cancelled || found->points.size() < 3)
        return;
    traced_ = std::move(found->points);
    // Only the preview repeats the first point; the stored polygon stays open.
    std::vector<OutlinePoint> closed = *traced_;
    closed.push_back(closed.front());
    context_.view().drawPreview(std::move(closed));
}

void TraceTool::addTraced()
{
    std::vector<std::string> points;
    points.reserve(traced_->size());
    for (const OutlinePoint& point : *traced_)
        points.push_back(pointText(point.x, point.y));
    // Emptied before the question, so after a Cancel the next click traces anew.
    traced_.reset();
    addAskedShape(context_, ShapeKind::Poly, joinPoints(points));
}
