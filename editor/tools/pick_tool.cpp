/*
 * Selects, reshapes and nudges the map's areas with pointer and keys. showSelection turns the
 * selected line into handles, which the view draws and handleAt searches for presses, hovering,
 * keys and the menu. A press on a handle starts a drag; each move builds a trial line from the
 * geometry at the press and preview lends it to the scene, while the document changes only at the
 * release. A drag holds for the shape index and revision it began with, which showSelection
 * checks.
 */
#include "editor/tools/pick_tool.h"

#include "editor/area_map.h"
#include "editor/picture_view.h"
#include "editor/shape_constraints.h"
#include "editor/tools/pointer_placing.h"
#include "toolkit/text_rules.h"

#include <cstdlib>

namespace {

Qt::CursorShape cursorFor(const Handle& handle, const ShapeGeometry& shape)
{
    switch (handle.role) {
    case HandleRole::Corner: {
        // Which diagonal a corner pulls along depends on the corners' order in the line.
        const OutlinePoint a = shape.points[0];
        const OutlinePoint b = shape.points[1];
        // With points (10,10) and (50,40) both comparisons are true, so corners 0 and 2 get the
        // falling diagonal; with (50,10) and (10,40) they differ and the same corners get the
        // rising one.
        const bool leftTopFirst = (a.x <= b.x) == (a.y <= b.y);
        const bool onFirstDiagonal = handle.index % 2 == 0;
        return leftTopFirst == onFirstDiagonal ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    case HandleRole::Side:
        return handle.index % 2 == 0 ? Qt::SizeVerCursor : Qt::SizeHorCursor;
    case HandleRole::Rim:
        return Qt::SizeHorCursor;
    case HandleRole::Centre:
    case HandleRole::Vertex:
        return Qt::SizeAllCursor;
    case HandleRole::NewVertex:
        return Qt::CrossCursor;
    }
    return Qt::ArrowCursor;
}

} // namespace

bool PickTool::pictureShown() const
{
    return context_.view().picture().has_value();
}

std::optional<ShapeGeometry> PickTool::selectedGeometry() const
{
    const int selected = context_.selectedShape();
    if (selected < 0)
        return std::nullopt;
    const ShapePair& shapes = context_.document().shapes();
    const ShapeKind kind = kindOf(shapes.entry(selected));
    const std::string& line = shapes.line(selected);
    // Matched by kind and text, not by index or revision, so an edit of another shape keeps it
    // valid. A line that cannot be read is not remembered and is read again at the next call.
    if (known_ && known_->kind == kind && known_->line == line)
        return known_->shape;
    std::optional<ShapeGeometry> shape = readGeometry(shapes.entry(selected), line);
    if (shape)
        known_ = KnownGeometry{kind, line, *shape};
    return shape;
}

void PickTool::showSelection(bool atWork)
{
    const bool reshaping = atWork && pictureShown();
    if (!atWork)
        showArrow();
    // The drag's index and start geometry belong to one revision; after another change they could
    // describe a different shape.
    if (drag_
        && (!reshaping || drag_->index != context_.selectedShape()
            || drag_->revision != context_.document().shapes().revision()))
        drag_.reset();
    // During a drag the handles shown are those of the trial line, put up by dragHandleTo; the
    // document's line would set them back.
    if (drag_)
        return;
    showHandles(reshaping ? selectedGeometry() : std::nullopt);
}

void PickTool::showHandles(const std::optional<ShapeGeometry>& shape)
{
    // Kept in step with the marks given to the view, so that what handleAt finds is what is drawn.
    handles_ = shape ? handlesOf(*shape) : std::vector<Handle>{};
    std::vector<PictureView::HandleMark> marks;
    marks.reserve(handles_.size());
    for (const Handle& handle : handles_)
        marks.push_back({QPoint(handle.at.x, handle.at.y), handle.role == HandleRole::NewVertex});
    PictureView& view = context_.view();
    view.setHandles(std::move(marks), view.penColour());
}

// Filled handles before hollow ones: a vertex wins over the middle of an edge beside it.
std::optional<Handle> PickTool::handleAt(QPoint at) const
{
    std::optional<Handle> found;
    for (const Handle& handle : handles_) {
        // Compared in view pixels, so the reach stays the same on screen at any zoom.
        const QPoint middle = context_.view().shownAt(handle.at);
        if (std::abs(middle.x() - at.x()) > PictureView::handleReach
            || std::abs(middle.y() - at.y()) > PictureView::handleReach)
            continue;
        if (handle.role != HandleRole::NewVertex)
            return handle;
        if (!found)
            found = handle;
    }
    return found;
}

void PickTool::press(const ToolPointer& pointer)
{
    down_ = pointer.at;
    // A release finishes a drawing tool's shape and returns here: only a press made here may end
    // in the area's menu.
    held_ = pictureShown();
    if (!held_)
        return;
    const int selected = context_.selectedShape();
    if (pointer.button == Qt::LeftButton && selected >= 0) {
        if (const std::optional<Handle> handle = handleAt(pointer.at)) {
            if (std::optional<ShapeGeometry> shape = selectedGeometry()) {
                drag_ = HandleDrag{selected, context_.document().shapes().revision(), *handle, std::move(*shape), {}};
                return;
            }
        }
    }
    // The right button comes here too, so the area under it is selected before the release asks
    // for its menu. A negative result leaves the selection alone.
    const ShapePair& shapes = context_.document().shapes();
    const int picked = shapeAt(shapes.entries(), shapes.lines(), pointer.pixel);
    if (picked >= 0 && picked != selected)
        context_.selectShape(picked);
}

void PickTool::move(const ToolPointer& pointer)
{
    pointerAt_ = pointer.at;
    if (drag_) {
        dragHandleTo(pointer);
        return;
    }
    if (!pictureShown() || held_)
        return;
    const std::optional<Handle> handle = handleAt(pointer.at);
    const std::optional<ShapeGeometry> shape = handle ? selectedGeometry() : std::nullopt;
    cursor_ = shape ? cursorFor(*handle, *shape) : resting_;
}

// The shape follows the pointer as long as its line stays one the redraw can read; beyond
// that it stays where it last could be drawn. An error ends the drag without a step: its box
// takes the release.
void PickTool::dragHandleTo(const ToolPointer& pointer)
{
    try {
        HandleDrag& drag = *drag_;
        // Travel is added to the handle's own position, so a press a little off its middle does
        // not make it jump: a handle at x 100, pressed at 102 and dragged by 10, goes to 110.
        const OutlinePoint travel = context_.view().pictureTravel(down_, pointer.at);
        const OutlinePoint dragged{checkedAdd(drag.handle.at.x, travel.x), checkedAdd(drag.handle.at.y, travel.y)};
        // Shift keeps a rectangle's proportions, wherever the grid or an area would put the corner.
        const bool proportional = (pointer.modifiers & Qt::ShiftModifier) && drag.handle.role == HandleRole::Corner;
        // The dragged area's index is skipped, or its own points and edges would attract the
        // handle.
        const OutlinePoint to = proportional ? dragged : placedPoint(context_, dragged, pointer, drag.index);
        const ShapeGeometry shape = proportional ? dragHandleKeepingProportions(drag.start, drag.handle, to)
                                                 : dragHandle(drag.start, drag.handle, to);
        const ShapePair& shapes = context_.document().shapes();
        std::string line = lineWithGeometry(shapes.line(drag.index), shape);
        if (!readGeometry(shapes.entry(drag.index), line))
            return;
        drag.shownLine = std::move(line);
        context_.showPosition(drag.handle.role == HandleRole::NewVertex ? to : handlePosition(shape, drag.handle));
        showHandles(shape);
        context_.redraw();
    } catch (const std::exception&) {
        // Dropped before showSelection, which would otherwise return early and leave the trial
        // line's handles up.
        drag_.reset();
        held_ = false;
        showSelection(true);
        throw;
    }
}

void PickTool::release(const ToolPointer& pointer)
{
    const bool pressedHere = held_;
    held_ = false;
    if (drag_)
        finishHandleDrag();
    else if (pointer.button == Qt::RightButton && pressedHere && pictureShown())
        showMenu(pointer.at);
}

void PickTool::finishHandleDrag()
{
    // Moved out before the reset, since drag_ must be empty for showSelection to put up the
    // handles of the document's line.
    const HandleDrag drag = std::move(*drag_);
    drag_.reset();
    AreaMap& map = context_.document();
    // A click on a handle, or a drag back to where it began, leaves the line as it was and makes
    // no change.
    if (drag.shownLine && *drag.shownLine != map.shapes().line(drag.index)) {
        if (drag.handle.role == HandleRole::NewVertex)
            map.addPoint(drag.index, *drag.shownLine);
        else
            map.reshape(drag.index, *drag.shownLine);
    }
    showSelection(true);
}

void PickTool::showMenu(QPoint at)
{
    if (context_.selectedShape() < 0)
        return;
    const std::optional<ShapeGeometry> shape = selectedGeometry();
    const std::optional<Handle> handle = handleAt(at);
    // A handle reaches a little beyond the outline, so a hit on one counts even where the point
    // lies outside the area.
    if (!handle && !(shape && containsPoint(*shape, context_.view().pictureAt(at))))
        return;
    // Set for removePointUnderPointer, which looks up the vertex at this position when the menu's
    // choice comes.
    pointerAt_ = at;
    context_.showAreaMenu(at, handle && handle->role == HandleRole::Vertex, shape && shape->points.size() > 3);
}

// Keys for the selected area while it shows its handles; every other key goes on, the arrows
// to the scroll box.
bool PickTool::key(int key, Qt::KeyboardModifiers modifiers, bool act)
{
    if (!pictureShown() || drag_ || handles_.empty() || context_.selectedShape() < 0)
        return false;
    // Shift only sets the step, and the keypad flag is let through because Qt also sets it for
    // arrow keys on macOS.
    const Qt::KeyboardModifiers other = modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (other != Qt::NoModifier)
        return false;
    const std::int32_t step = (modifiers & Qt::ShiftModifier) ? 10 : 1;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (act) {
            // Shift with Up gives sign -1 and step 10, so the nudge is (0, -10).
            const std::int32_t sign = key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1;
            const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
            nudgeSelected(across ? sign * step : 0, across ? 0 : sign * step);
        }
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace: {
        // Without a vertex under the pointer the key is declined, so it can serve elsewhere.
        if (!pointerAt_)
            return false;
        const std::optional<Handle> handle = handleAt(*pointerAt_);
        if (!handle || handle->role != HandleRole::Vertex)
            return false;
        if (act)
            removePointAt(*pointerAt_);
        return true;
    }
    default:
        return false;
    }
}

// The move's rewrite, which takes its offset away from the coordinates. A nudge that would
// give a line the redraw cannot read is not made.
void PickTool::nudgeSelected(std::int32_t dx, std::int32_t dy)
{
    const int selected = context_.selectedShape();
    AreaMap& map = context_.document();
    const ShapePair& shapes = map.shapes();
    const ShapeKind kind = kindOf(shapes.entry(selected));
    // A nudge right by 1 passes -1, and x 20 becomes 20 - (-1) = 21.
    std::string moved = rewriteLine(kind, readCoordinates(shapes.line(selected)), checkedSub(0, dx), checkedSub(0, dy));
    std::optional<ShapeGeometry> shape = readGeometry(shapes.entry(selected), moved);
    if (!shape)
        return;
    // Remembered ahead of the change, so that selectedGeometry finds the new line without reading
    // it again. The text is copied here because the string itself is moved away next.
    known_ = KnownGeometry{kind, moved, std::move(*shape)};
    map.nudge(selected, std::move(moved));
    context_.redraw();
}

void PickTool::removePointUnderPointer()
{
    if (pointerAt_)
        removePointAt(*pointerAt_);
}

// A polygon keeps at least three points: below that the removal is quietly refused.
void PickTool::removePointAt(QPoint at)
{
    const int selected = context_.selectedShape();
    const std::optional<Handle> handle = handleAt(at);
    if (selected < 0 || !handle || handle->role != HandleRole::Vertex)
        return;
    const std::optional<ShapeGeometry> shape = selectedGeometry();
    if (!shape)
        return;
    if (const std::optional<ShapeGeometry> fewer = removeVertex(*shape, handle->index)) {
        AreaMap& map = context_.document();
        map.removePoint(selected, lineWithGeometry(map.shapes().line(selected), *fewer));
        context_.redraw();
    }
}

void PickTool::preview(SceneRequest& scene) const
{
    // The trial line stands in only for the shape it was made from, should the scene's selection
    // differ.
    if (drag_ && drag_->shownLine && drag_->index == scene.selected)
        scene.selectedLine = drag_->shownLine;
}
