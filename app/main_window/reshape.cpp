#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "editor/picture_view.h"
#include "toolkit/row_list.h"
#include "toolkit/text_rules.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

Qt::CursorShape cursorFor(const Handle& handle, const ShapeGeometry& shape)
{
    switch (handle.role) {
    case HandleRole::Corner: {
        // Which diagonal a corner pulls along depends on the corners' order in the line.
        const OutlinePoint a = shape.points[0];
        const OutlinePoint b = shape.points[1];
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

QString positionText(OutlinePoint at)
{
    return QString("(%1,%2)").arg(at.x).arg(at.y);
}

} // namespace

bool TForm1::reshaping() const
{
    return d->imageCopy && d->tool == Tool::None && !btmove->isChecked();
}

void TForm1::showSelection()
{
    const int selected = selectedShape();
    // A copy appears with a redraw, which would wipe the preview of a shape being drawn.
    const bool idle = d->tool == Tool::None;
    CopyArea1->setEnabled(selected >= 0);
    PasteArea1->setEnabled(idle);
    for (QAction* action : {Duplicate1, MoveEarlier1, MoveLater1, BringToFront1, SendToBack1})
        action->setEnabled(selected >= 0 && idle);
    if (d->handleDrag
        && (!reshaping() || d->handleDrag->index != selected || d->handleDrag->revision != d->map.shapes().revision()))
        d->handleDrag.reset();
    if (d->handleDrag)
        return;
    const ShapePair& shapes = d->map.shapes();
    showHandles(reshaping() && selected >= 0 ? readGeometry(shapes.entry(selected), shapes.line(selected))
                                             : std::nullopt);
}

void TForm1::showHandles(const std::optional<ShapeGeometry>& shape)
{
    d->handles = shape ? handlesOf(*shape) : std::vector<Handle>{};
    std::vector<PictureView::HandleMark> marks;
    marks.reserve(d->handles.size());
    for (const Handle& handle : d->handles)
        marks.push_back({QPoint(handle.at.x, handle.at.y), handle.role == HandleRole::NewVertex});
    pic->setHandles(std::move(marks), d->options.lineColour);
}

// Filled handles before hollow ones: a vertex wins over the middle of an edge beside it.
std::optional<Handle> TForm1::handleAt(int X, int Y) const
{
    std::optional<Handle> found;
    for (const Handle& handle : d->handles) {
        const QPoint middle = pic->shownAt(handle.at);
        if (std::abs(middle.x() - X) > PictureView::handleReach || std::abs(middle.y() - Y) > PictureView::handleReach)
            continue;
        if (handle.role != HandleRole::NewVertex)
            return handle;
        if (!found)
            found = handle;
    }
    return found;
}

// A click is mapped as the drawing tools map it, so that an area is picked at the position the
// position label shows.
OutlinePoint TForm1::picturePoint(int X, int Y) const
{
    return pic->pictureAt(QPoint(X, Y));
}

void TForm1::pressOnPicture(Qt::MouseButton button, int X, int Y)
{
    // A release finishes a drawing tool's shape and returns to the idle state: only a press
    // made there may end in the area's menu.
    d->pressedIdle = reshaping();
    if (!d->pressedIdle)
        return;
    const int selected = selectedShape();
    if (button == Qt::LeftButton && selected >= 0) {
        if (const std::optional<Handle> handle = handleAt(X, Y)) {
            const ShapePair& shapes = d->map.shapes();
            if (std::optional<ShapeGeometry> shape = readGeometry(shapes.entry(selected), shapes.line(selected))) {
                d->handleDrag = EditorState::HandleDrag{selected, shapes.revision(), *handle, std::move(*shape), {}};
                return;
            }
        }
    }
    const ShapePair& shapes = d->map.shapes();
    const int picked = shapeAt(shapes.entries(), shapes.lines(), picturePoint(X, Y));
    if (picked >= 0 && picked != selected)
        selectShape(picked);
}

void TForm1::moveOnPicture(int X, int Y)
{
    d->pointerAt = OutlinePoint{X, Y};
    if (d->handleDrag) {
        dragHandleTo(X, Y);
        return;
    }
    if (!reshaping() || d->mouseDown)
        return;
    const std::optional<Handle> handle = handleAt(X, Y);
    const ShapePair& shapes = d->map.shapes();
    const int selected = selectedShape();
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (handle && selected >= 0) {
        if (const std::optional<ShapeGeometry> geometry = readGeometry(shapes.entry(selected), shapes.line(selected)))
            shape = cursorFor(*handle, *geometry);
    }
    if (pic->cursor().shape() != shape)
        pic->setCursor(shape);
}

// The shape follows the pointer as long as its line stays one the redraw can read; beyond
// that it stays where it last could be drawn. An error ends the drag without a step: its box
// takes the release.
void TForm1::dragHandleTo(int X, int Y)
{
    try {
        EditorState::HandleDrag& drag = *d->handleDrag;
        const OutlinePoint travel = pic->pictureTravel(QPoint(d->downX, d->downY), QPoint(X, Y));
        const OutlinePoint to{checkedAdd(drag.handle.at.x, travel.x), checkedAdd(drag.handle.at.y, travel.y)};
        const ShapeGeometry shape = dragHandle(drag.start, drag.handle, to);
        const ShapePair& shapes = d->map.shapes();
        std::string line = lineWithGeometry(shapes.line(drag.index), shape);
        if (!readGeometry(shapes.entry(drag.index), line))
            return;
        drag.shownLine = std::move(line);
        mp->setText(positionText(drag.handle.role == HandleRole::NewVertex ? to : handlePosition(shape, drag.handle)));
        showHandles(shape);
        redrawAt({0, 0});
    } catch (const std::exception&) {
        d->handleDrag.reset();
        d->mouseDown = false;
        showSelection();
        throw;
    }
}

void TForm1::releaseOnPicture(Qt::MouseButton button, int X, int Y)
{
    if (d->handleDrag)
        finishHandleDrag();
    else if (button == Qt::RightButton && d->pressedIdle && reshaping())
        showPictureMenu(X, Y);
}

void TForm1::finishHandleDrag()
{
    const EditorState::HandleDrag drag = std::move(*d->handleDrag);
    d->handleDrag.reset();
    if (drag.shownLine && *drag.shownLine != d->map.shapes().line(drag.index)) {
        if (drag.handle.role == HandleRole::NewVertex)
            d->map.addPoint(drag.index, *drag.shownLine);
        else
            d->map.reshape(drag.index, *drag.shownLine);
    }
    showSelection();
}

void TForm1::showPictureMenu(int X, int Y)
{
    const int selected = selectedShape();
    if (selected < 0)
        return;
    const ShapePair& shapes = d->map.shapes();
    const std::optional<ShapeGeometry> shape = readGeometry(shapes.entry(selected), shapes.line(selected));
    const std::optional<Handle> handle = handleAt(X, Y);
    if (!handle && !(shape && containsPoint(*shape, picturePoint(X, Y))))
        return;
    d->pointerAt = OutlinePoint{X, Y};
    RemovePoint1->setVisible(handle && handle->role == HandleRole::Vertex);
    RemovePoint1->setEnabled(shape && shape->points.size() > 3);
    PictureMenu1->popup(pic->mapToGlobal(QPoint(X, Y)));
}

// Keys for the selected area while it shows its handles; every other key goes on, the arrows
// to the scroll box.
bool TForm1::pictureKey(int key, Qt::KeyboardModifiers modifiers, bool act)
{
    if (!reshaping() || d->handleDrag || d->handles.empty() || selectedShape() < 0)
        return false;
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
            const std::int32_t sign = key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1;
            const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
            nudgeSelected(across ? sign * step : 0, across ? 0 : sign * step);
        }
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace: {
        if (!d->pointerAt)
            return false;
        const std::optional<Handle> handle = handleAt(d->pointerAt->x, d->pointerAt->y);
        if (!handle || handle->role != HandleRole::Vertex)
            return false;
        if (act)
            removePointAt(d->pointerAt->x, d->pointerAt->y);
        return true;
    }
    default:
        return false;
    }
}

// The move's rewrite, which takes its offset away from the coordinates. A nudge that would
// give a line the redraw cannot read is not made.
void TForm1::nudgeSelected(std::int32_t dx, std::int32_t dy)
{
    const int selected = selectedShape();
    const ShapePair& shapes = d->map.shapes();
    std::string moved = rewriteLine(kindOf(shapes.entry(selected)), readCoordinates(shapes.line(selected)),
                                    checkedSub(0, dx), checkedSub(0, dy));
    if (!readGeometry(shapes.entry(selected), moved))
        return;
    d->map.nudge(selected, std::move(moved));
    RedrawAreas(0, 0);
}

void TForm1::RemovePoint1Click()
{
    if (d->pointerAt)
        removePointAt(d->pointerAt->x, d->pointerAt->y);
}

// A polygon keeps at least three points: below that the removal is quietly refused.
void TForm1::removePointAt(int X, int Y)
{
    const int selected = selectedShape();
    const std::optional<Handle> handle = handleAt(X, Y);
    if (selected < 0 || !handle || handle->role != HandleRole::Vertex)
        return;
    const ShapePair& shapes = d->map.shapes();
    const std::optional<ShapeGeometry> shape = readGeometry(shapes.entry(selected), shapes.line(selected));
    if (!shape)
        return;
    if (const std::optional<ShapeGeometry> fewer = removeVertex(*shape, handle->index)) {
        d->map.removePoint(selected, lineWithGeometry(shapes.line(selected), *fewer));
        RedrawAreas(0, 0);
    }
}

const std::string& TForm1::shownLineOf(int index) const
{
    if (d->handleDrag && d->handleDrag->index == index && d->handleDrag->shownLine)
        return *d->handleDrag->shownLine;
    return d->map.shapes().line(index);
}

void TForm1::selectShape(int index)
{
    obj->setCurrentRow(index);
}
