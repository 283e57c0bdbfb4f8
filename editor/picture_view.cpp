#include "editor/picture_view.h"

#include "editor/grid_painter.h"
#include "editor/joined_boxes.h"
#include "editor/outline_reach.h"
#include "editor/screen_outline.h"
#include "editor/shape_pair.h"
#include "editor/view_pixels.h"
#include "editor/zoom.h"
#include "toolkit/text_rules.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace {

// The ring where a click would place its point, in screen pixels whatever the zoom.
constexpr double placeMarkRadius = 4.5;

// A shape may lie anywhere in the 32-bit range: a point far off the view is held at a distance
// where a grip's square around it still fits in an int.
constexpr std::int64_t farOff = std::int64_t{1} << 24;

int heldNear(std::int64_t v)
{
    return static_cast<int>(std::clamp(v, -farOff, farOff));
}

std::int32_t inRange(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureView::setPicture(const std::optional<QImage>& picture)
{
    if (picture_.has_value() == picture.has_value() && (!picture || picture_->cacheKey() == picture->cacheKey()))
        return;
    picture_ = picture;
    // Drawn from rows of 32-bit pixels; the readers make nothing else, this keeps it so.
    if (picture_ && !picture_->isNull() && picture_->format() != QImage::Format_RGB32)
        picture_ = picture_->convertToFormat(QImage::Format_RGB32);
    adjustSize();
    update();
}

void PictureView::setZoom(ZoomFactor zoom)
{
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    handlesShown_.reset();
    adjustSize();
    update();
}

OutlinePoint PictureView::pictureAt(QPoint point) const
{
    if (zoom_.isTwice())
        return {zoomMap(point.x()), zoomMap(point.y())};
    return {inRange(pictureUnder(point.x(), zoom_)), inRange(pictureUnder(point.y(), zoom_))};
}

OutlinePoint PictureView::pictureTravel(QPoint from, QPoint to) const
{
    if (zoom_.isTwice())
        return {half(checkedSub(to.x(), from.x())), half(checkedSub(to.y(), from.y()))};
    const OutlinePoint a = pictureAt(from);
    const OutlinePoint b = pictureAt(to);
    return {checkedSub(b.x, a.x), checkedSub(b.y, a.y)};
}

QPoint PictureView::shownAt(OutlinePoint pixel) const
{
    if (zoom_.isActualSize())
        return QPoint(heldNear(pixel.x), heldNear(pixel.y));
    return QPoint(heldNear(screenMiddle(pixel.x, zoom_)), heldNear(screenMiddle(pixel.y, zoom_)));
}

QSize PictureView::shownSize() const
{
    if (!picture_ || picture_->isNull())
        return size();
    return QSize(static_cast<int>(screenLength(picture_->width(), zoom_)),
                 static_cast<int>(screenLength(picture_->height(), zoom_)));
}

void PictureView::setPen(const QColor& colour, Qt::PenStyle style)
{
    if (colour == penColour_ && style == penStyle_)
        return;
    penColour_ = colour;
    penStyle_ = style;
    update();
}

void PictureView::setTransparent(bool on)
{
    if (transparent_ == on)
        return;
    transparent_ = on;
    update();
}

void PictureView::setShapes(const ShapePair* shapes)
{
    shapes_ = shapes;
}

PictureView::StillInputs PictureView::stillInputs() const
{
    return {picture_ ? picture_->size() : QSize(), zoom_, penStyle_, scene_.revision(), scene_.drawnCount(),
            scene_.selected()};
}

void PictureView::redraw(SceneRequest request)
{
    ++redrawCount_;
    // Whatever the reading managed is shown, also when a shape stops it: only where the moving
    // outlines were and are when nothing else changed.
    struct ShowWhenDone {
        PictureView& view;
        QRegion before;
        int selected;
        ~ShowWhenDone() { view.showChange(before + view.movingReach(), selected); }
    } show{*this, movingReach(), scene_.selected()};
    previews_.clear();
    ++movingShown_;
    if (shapes_)
        scene_.read(*shapes_, std::move(request));
}

void PictureView::shapeReplaced(int index, std::uint64_t before, std::uint64_t after)
{
    // The selected shape shows as the scene read it, moving, until the next redraw: a change of
    // its line alone leaves the shapes that stay as they are.
    if (stillFor_ && index == scene_.selected() && stillFor_->shapes == before)
        stillFor_->shapes = after;
    if (boundsFor_ && *boundsFor_ == before && index < static_cast<int>(bounds_.size())) {
        boundsFor_ = after;
        bounds_[static_cast<std::size_t>(index)].reset();
    }
}

void PictureView::drawPreview(std::vector<OutlinePoint> path)
{
    Outline preview;
    preview.path = std::move(path);
    previews_.push_back(std::move(preview));
    ++movingShown_;
    showPart(reachOnScreen(previews_.back()));
}

QRegion PictureView::reachOnScreen(const Outline& outline) const
{
    const QRect shown(QPoint(0, 0), shownSize());
    const std::optional<Outline> onScreen = outlineOnScreen(outline, zoom_);
    return onScreen ? outlineReach(*onScreen, shown) : QRegion(shown);
}

QRegion PictureView::stillReach(int index) const
{
    if (!shapes_ || index < 0 || index >= std::min(scene_.drawnCount(), shapes_->count()))
        return {};
    const Outline* outline = shapes_->reading(index).outlineIfDrawn();
    return outline ? reachOnScreen(*outline) : QRegion();
}

QRegion PictureView::movingReach() const
{
    const MovingInputs shown{movingShown_, penStyle_};
    if (movingReach_ && movingReach_->shown == shown && movingReach_->zoom == zoom_ && movingReach_->size == shownSize())
        return movingReach_->reach;
    QRegion reach;
    if (scene_.selectedOutline())
        reach += reachOnScreen(*scene_.selectedOutline());
    if (scene_.band())
        reach += reachOnScreen(*scene_.band());
    for (const Outline& preview : previews_)
        reach += reachOnScreen(preview);
    movingReach_ = KnownReach{shown, zoom_, shownSize(), reach};
    return reach;
}

void PictureView::showChange(const QRegion& movingChanged, int selectedBefore)
{
    StillInputs inputs = stillInputs();
    inputs.selected = selectedBefore;
    if (!stillFor_ || !(*stillFor_ == inputs)) {
        stillFor_.reset();
        update();
        return;
    }
    if (scene_.selected() == selectedBefore) {
        showPart(movingChanged);
        return;
    }
    // The selection moved: the shape left joins the shapes that stay, the one taken leaves them.
    const QRegion changed = stillReach(selectedBefore) + stillReach(scene_.selected());
    stillFor_->selected = scene_.selected();
    still_.refresh(changed, penStyle_, [this](QPainter& painter, const QRegion& clip, QPoint origin) {
        drawStill(painter, clip, origin);
    });
    showPart(movingChanged + changed);
}

void PictureView::showPart(const QRegion& changed)
{
    // The keyed colour is the bottom-left pixel's: when that pixel changes, any pixel may.
    if (transparent_ && changed.contains(QPoint(0, shownSize().height() - 1)))
        update();
    else
        update(changed);
}

QImage PictureView::shownPixels(const QRect& area) const
{
    const QRect shown = area.intersected(QRect(QPoint(0, 0), shownSize()));
    if (!picture_ || picture_->isNull() || shown.isEmpty())
        return {};
    ensureMasks(shown);
    return composed(shown, false);
}

QImage PictureView::composed(const QRect& area, bool keyed) const
{
    QImage part(area.size(), keyed ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    composePart(part, *picture_, area, zoom_, still_, penColour_.rgb());
    layOn(part, area, moving_, penColour_.rgb());
    if (keyed)
        keyOut(part, keyColour());
    return part;
}

// At the picture's own size the masks cover all of it while that stays small, so that every line
// is drawn as on the picture itself; otherwise the part around what is on the screen, drawn anew
// when the view shows more: a zoom costs the view, not the picture.
QRect PictureView::maskRectFor(const QRect& needed) const
{
    constexpr qint64 wholeAtMost = 16 * 1024 * 1024;
    constexpr int around = 64;
    const QRect shown(QPoint(0, 0), shownSize());
    if (zoom_.isActualSize() && qint64(shown.width()) * shown.height() <= wholeAtMost)
        return shown;
    return (visibleRegion().boundingRect() | needed).adjusted(-around, -around, around, around).intersected(shown);
}

void PictureView::ensureMasks(const QRect& needed) const
{
    const AreaInputs area{picture_ ? picture_->size() : QSize(), zoom_};
    if (!areaFor_ || !(*areaFor_ == area) || !maskArea_.contains(needed)) {
        // Parts shown from the masks before they moved are shown again from these, whose lines
        // may be cut at other places.
        if (areaFor_ && *areaFor_ == area)
            const_cast<PictureView*>(this)->update();
        maskArea_ = maskRectFor(needed);
        areaFor_ = area;
        stillFor_.reset();
        movingFor_.reset();
    }
    ensureStillMask();
    ensureMovingMask();
}

void PictureView::ensureStillMask() const
{
    const StillInputs inputs = stillInputs();
    if (stillFor_ && *stillFor_ == inputs)
        return;
    stillFor_.reset();
    // Nothing but the selected shape drawn: no mask.
    const bool outlines = inputs.drawnCount > (inputs.selected < inputs.drawnCount && inputs.selected >= 0 ? 1 : 0);
    if (!outlines)
        still_.release();
    else if (!still_.rebuild(maskArea_, penStyle_, [this](QPainter& painter, const QRegion& clip, QPoint origin) {
                 drawStill(painter, clip, origin);
             }))
        return;
    stillFor_ = inputs;
}

// The moving outlines on a mask over their whole reach, cut only where the masks' rectangle
// cuts them, so that each line's pixels are those it has on the mask of the shapes that stay.
// The mask is kept with room to spare: a drag clears and draws it, without allocating, until
// the outlines leave it.
void PictureView::ensureMovingMask() const
{
    const MovingInputs inputs{movingShown_, penStyle_};
    if (movingFor_ && *movingFor_ == inputs)
        return;
    const QRegion reach = movingReach().intersected(maskArea_);
    const QRect box = reach.boundingRect();
    const auto draw = [this](QPainter& painter, const QRegion&, QPoint origin) { drawMoving(painter, origin); };
    if (reach.isEmpty()) {
        moving_.release();
    } else if (movingFor_ && movingFor_->style == penStyle_ && moving_.isValid() && moving_.rect().contains(box)) {
        moving_.redrawOver(movingDrawn_, penStyle_, draw);
    } else {
        const int room = std::max({32, box.width() / 4, box.height() / 4});
        if (!moving_.rebuild(box.adjusted(-room, -room, room, room).intersected(maskArea_), penStyle_, draw)) {
            movingFor_.reset();
            return;
        }
    }
    movingDrawn_ = reach;
    movingFor_ = inputs;
}

// Every shape the reading drew that crosses the clip, but the selected one. Until the redraw
// that follows a change of the shapes, the shapes read before it that still read well are drawn.
void PictureView::drawStill(QPainter& painter, const QRegion& clip, QPoint origin) const
{
    if (!shapes_)
        return;
    const OutlinePoint at{origin.x(), origin.y()};
    const int drawn = std::min(scene_.drawnCount(), shapes_->count());
    const int selected = scene_.selected();
    for (int i = 0; i < drawn; ++i) {
        if (i == selected || !clip.intersects(boundsOf(i)))
            continue;
        if (const Outline* outline = shapes_->reading(i).outlineIfDrawn())
            paintOutlineOnScreen(painter, *outline, zoom_, at);
    }
}

// The selected shape where it moves, the rubber band and the previews.
void PictureView::drawMoving(QPainter& painter, QPoint origin) const
{
    const OutlinePoint at{origin.x(), origin.y()};
    if (scene_.selectedOutline())
        paintOutlineOnScreen(painter, *scene_.selectedOutline(), zoom_, at);
    if (scene_.band())
        paintOutlineOnScreen(painter, *scene_.band(), zoom_, at);
    for (const Outline& preview : previews_)
        paintOutlineOnScreen(painter, preview, zoom_, at);
}

// Where a shape shows on the screen: its bounds in picture pixels, kept for as long as the shapes
// stay, taken to the zoom. Nothing for a shape that draws nothing.
QRect PictureView::boundsOf(int index) const
{
    constexpr int far = 1 << 29;
    if (!boundsFor_ || *boundsFor_ != shapes_->revision()) {
        bounds_.assign(static_cast<std::size_t>(shapes_->count()), std::nullopt);
        boundsFor_ = shapes_->revision();
    }
    std::optional<QRect>& bounds = bounds_[static_cast<std::size_t>(index)];
    if (!bounds) {
        const Outline* outline = shapes_->reading(index).outlineIfDrawn();
        bounds = outline ? outlineBounds(*outline, QRect(QPoint(-far, -far), QPoint(far, far))) : QRect();
    }
    if (bounds->isNull())
        return {};
    if (zoom_.isActualSize())
        return *bounds;
    // The screen pixels of the bounds' picture pixels, with room for the pen.
    const QRect shown(QPoint(0, 0), shownSize());
    const auto held = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -far, far)); };
    return QRect(QPoint(held(screenStart(bounds->left(), zoom_) - 2), held(screenStart(bounds->top(), zoom_) - 2)),
                 QPoint(held(screenStart(bounds->right() + 1, zoom_) + 2), held(screenStart(bounds->bottom() + 1, zoom_) + 2)))
        .intersected(shown.adjusted(-2, -2, 2, 2));
}

QRgb PictureView::keyColour() const
{
    return composed(QRect(0, shownSize().height() - 1, 1, 1), false).pixel(0, 0);
}

void PictureView::adjustSize()
{
    if (picture_ && !picture_->isNull())
        resize(shownSize());
}

void PictureView::paintEvent(QPaintEvent* event)
{
    if (!picture_ || picture_->isNull())
        return;
    const QRect shown(QPoint(0, 0), shownSize());
    ensureMasks(event->region().boundingRect().intersected(shown));
    QPainter painter(this);
    // Part by part: a move step repaints two small places that may lie far apart.
    for (const QRect& part : event->region()) {
        const QRect exposed = shown.intersected(part);
        if (!exposed.isEmpty())
            painter.drawImage(exposed.topLeft(), composed(exposed, transparent_));
    }
    if (grid_)
        for (const QRect& part : event->region())
            paintGrid(painter, shown.intersected(part), *grid_, zoom_);
    painter.setClipRegion(event->region());
    if (!handles_.empty())
        paintHandles(painter);
    if (placeMark_) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(penColour_, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(shownAt(*placeMark_)) + QPointF(0.5, 0.5), placeMarkRadius, placeMarkRadius);
    }
}

QRect PictureView::placeMarkArea() const
{
    if (!placeMark_)
        return {};
    const int reach = static_cast<int>(placeMarkRadius) + 3;
    const QPoint middle = shownAt(*placeMark_);
    return {middle.x() - reach, middle.y() - reach, 2 * reach + 1, 2 * reach + 1};
}

void PictureView::setPlaceMark(std::optional<OutlinePoint> at)
{
    const auto same = [](const std::optional<OutlinePoint>& a, const std::optional<OutlinePoint>& b) {
        return a.has_value() == b.has_value() && (!a || (a->x == b->x && a->y == b->y));
    };
    if (same(at, placeMark_))
        return;
    const QRect before = placeMarkArea();
    placeMark_ = at;
    update(QRegion(before) + placeMarkArea());
}

void PictureView::setGrid(std::optional<GridSettings> grid)
{
    if (grid_ == grid)
        return;
    grid_ = grid;
    update();
}

void PictureView::setHandles(std::vector<HandleMark> handles, const QColor& colour)
{
    // A drag moves one grip or a few: only those are painted again.
    if (colour == handleColour_ && handles.size() == handles_.size()) {
        const auto differs = [&](std::size_t k) {
            return handles[k].at != handles_[k].at || handles[k].hollow != handles_[k].hollow;
        };
        std::size_t changed = 0;
        for (std::size_t k = 0; k < handles.size(); ++k)
            changed += differs(k) ? 1 : 0;
        if (changed == 0)
            return;
        // A nudge moves every grip: the region they were shown in is known.
        if (changed == handles.size() && handlesShown_) {
            const QRegion before = *handlesShown_;
            handles_ = std::move(handles);
            update(before + handlesRegion());
            return;
        }
        JoinedBoxes before;
        JoinedBoxes after;
        for (std::size_t k = 0; k < handles.size(); ++k) {
            if (differs(k)) {
                before.add(handleArea(handles_[k]));
                after.add(handleArea(handles[k]));
            }
        }
        handles_ = std::move(handles);
        handlesShown_.reset();
        update(before.region() + after.region());
        return;
    }
    const QRegion before = handlesShown_ ? *handlesShown_ : handlesRegion();
    handles_ = std::move(handles);
    handleColour_ = colour;
    update(before + handlesRegion());
}

QRect PictureView::handleArea(const HandleMark& handle) const
{
    const QPoint middle = shownAt(handle.at);
    return QRect(middle.x() - handleReach, middle.y() - handleReach, 2 * handleReach + 1, 2 * handleReach + 1);
}

QRegion PictureView::handlesRegion() const
{
    JoinedBoxes region;
    for (const HandleMark& handle : handles_)
        region.add(handleArea(handle));
    handlesShown_ = region.region();
    return *handlesShown_;
}

void PictureView::paintHandles(QPainter& painter)
{
    // A ring of the opposite lightness keeps a grip visible on any picture.
    const QColor ring = handleColour_.lightness() < 128 ? Qt::white : Qt::black;
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const HandleMark& handle : handles_) {
        const QPoint middle = shownAt(handle.at);
        const int reach = handle.hollow ? 2 : 3;
        const QRect square(middle.x() - reach, middle.y() - reach, 2 * reach + 1, 2 * reach + 1);
        painter.fillRect(square.adjusted(-1, -1, 1, 1), ring);
        painter.fillRect(square, handleColour_);
        if (handle.hollow)
            painter.fillRect(square.adjusted(1, 1, -1, -1), ring);
    }
}

void PictureView::setKeyHandler(KeyHandler handler)
{
    keyHandler_ = std::move(handler);
}

bool PictureView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && keyHandler_) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (keyHandler_(key->key(), key->modifiers(), false)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void PictureView::keyPressEvent(QKeyEvent* event)
{
    if (keyHandler_ && keyHandler_(event->key(), event->modifiers(), true))
        return;
    QWidget::keyPressEvent(event);
}

void PictureView::mousePressEvent(QMouseEvent* event)
{
    buttonHeld_ = true;
    const QPoint at = event->position().toPoint();
    emit mousePressed(event->button(), at.x(), at.y());
}

void PictureView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit mouseMoved(at.x(), at.y());
}

void PictureView::mouseReleaseEvent(QMouseEvent* event)
{
    buttonHeld_ = false;
    const QPoint at = event->position().toPoint();
    emit mouseReleased(event->button(), at.x(), at.y());
}

void PictureView::leaveEvent(QEvent* event)
{
    emit pointerLeft();
    QWidget::leaveEvent(event);
}

void PictureView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    // The platform may fold the second press into the double click; the handlers expect it.
    if (!buttonHeld_)
        mousePressEvent(event);
}
