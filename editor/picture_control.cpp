/*
 * Shows one bitmap, with optional grips laid over it, and turns mouse input into signals. Most
 * setters store state and schedule a repaint; paintEvent does the drawing, first the exposed parts
 * of the picture, then the grips on top. Code that draws through bitmap() has to report it
 * afterwards, since handing out the reference schedules nothing. The same mapping, shownAt, places
 * grips for painting and for marking areas to repaint, so the two agree.
 */
#include "editor/picture_control.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

PictureControl::PictureControl(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    // Keyed pixels and the space beside an unstretched picture are left undrawn, so Qt must fill
    // the background before paintEvent runs.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::StrongFocus);
}

Canvas& PictureControl::bitmap()
{
    if (!hasPicture_) {
        canvas_.becomeEmpty();
        hasPicture_ = true;
    }
    return canvas_;
}

void PictureControl::showCopyOf(const QImage& source)
{
    canvas_.becomeCopyOf(source);
    hasPicture_ = true;
    adjustSize();
    update();
}

void PictureControl::showOverlaidCopyOf(const QImage& source, const QImage& mask, QColor colour)
{
    canvas_.becomeOverlaidCopyOf(source, mask, colour);
    hasPicture_ = true;
    adjustSize();
    update();
}

// The control keeps its size. The grips stay stored too, but paintEvent draws none until there is
// a picture again.
void PictureControl::removePicture()
{
    canvas_.becomeEmpty();
    hasPicture_ = false;
    update();
}

void PictureControl::pictureChanged()
{
    update();
}

void PictureControl::picturePartChanged(const QRegion& changed)
{
    const QImage& image = canvas_.image();
    // The keyed colour is the bottom-left pixel's: when that pixel changes, any pixel may.
    if (image.isNull() || (transparent_ && changed.contains(QPoint(0, image.height() - 1)))) {
        update();
        return;
    }
    if (!stretch_) {
        update(changed);
        return;
    }
    const double sx = double(width()) / image.width();
    const double sy = double(height()) / image.height();
    // Picture 100 wide in a control 250 wide: sx is 2.5, so pixel 3 covers 7.5 to 10, aligned to
    // screen pixels 7 to 9 and widened to 6 to 10. The extra pixel on each side allows for
    // rounding at the edges.
    QRegion shown;
    for (const QRect& part : changed)
        shown += QRectF(part.x() * sx, part.y() * sy, part.width() * sx, part.height() * sy)
                     .toAlignedRect()
                     .adjusted(-1, -1, 1, 1);
    update(shown);
}

void PictureControl::setStretch(bool on)
{
    stretch_ = on;
    update();
}

// Switching off leaves the control at its present size, as adjustSize() then does nothing.
void PictureControl::setAutoSize(bool on)
{
    autoSize_ = on;
    adjustSize();
}

void PictureControl::setTransparent(bool on)
{
    if (transparent_ == on)
        return;
    transparent_ = on;
    update();
}

void PictureControl::setHandles(std::vector<HandleMark> handles, const QColor& colour)
{
    // A drag moves one grip or a few: only those are painted again.
    if (colour == handleColour_ && handles.size() == handles_.size()) {
        // Both squares of a changed grip are marked: the old one to uncover the picture, the new
        // one to paint the grip.
        QRegion changed;
        for (std::size_t k = 0; k < handles.size(); ++k) {
            if (handles[k].at != handles_[k].at || handles[k].hollow != handles_[k].hollow)
                changed += QRegion(handleArea(handles_[k])) + handleArea(handles[k]);
        }
        handles_ = std::move(handles);
        update(changed);
        return;
    }
    // Taken before handles_ is replaced, so that grips that are dropped get erased as well.
    const QRegion before = handlesRegion();
    handles_ = std::move(handles);
    handleColour_ = colour;
    update(before + handlesRegion());
}

// A shape may lie anywhere in the 32-bit range: a point far off the control is held at a
// distance where a grip's square around it still fits in an int.
QPoint PictureControl::shownAt(QPoint picturePixel) const
{
    constexpr double farOff = 1 << 24;
    const QImage& image = canvas_.image();
    const bool stretched = stretch_ && !image.isNull();
    const double sx = stretched ? double(width()) / image.width() : 1;
    const double sy = stretched ? double(height()) / image.height() : 1;
    // The half aims at the pixel's middle: at 2.5 screen pixels each, picture pixel 3 gives 3.5 *
    // 2.5 = 8.75, cut to 8. Unstretched it is simply 3.
    const double x = stretched ? (picturePixel.x() + 0.5) * sx : picturePixel.x();
    const double y = stretched ? (picturePixel.y() + 0.5) * sy : picturePixel.y();
    // Clamped while still double, because converting a value outside the int range is undefined.
    return QPoint(int(std::clamp(x, -farOff, farOff)), int(std::clamp(y, -farOff, farOff)));
}

void PictureControl::setKeyHandler(KeyHandler handler)
{
    keyHandler_ = std::move(handler);
}

bool PictureControl::event(QEvent* event)
{
    // Accepting the override makes Qt deliver the key as an ordinary press instead of a shortcut;
    // keyPressEvent then asks the handler again with act true.
    if (event->type() == QEvent::ShortcutOverride && keyHandler_) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (keyHandler_(key->key(), key->modifiers(), false)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void PictureControl::keyPressEvent(QKeyEvent* event)
{
    if (keyHandler_ && keyHandler_(event->key(), event->modifiers(), true))
        return;
    QWidget::keyPressEvent(event);
}

// With handleReach 4 this is 9 by 9 pixels, exactly a filled grip of 7 plus its ring. A grip
// painted larger would leave traces when it moves.
QRect PictureControl::handleArea(const HandleMark& handle) const
{
    const QPoint middle = shownAt(handle.at);
    return QRect(middle.x() - handleReach, middle.y() - handleReach, 2 * handleReach + 1, 2 * handleReach + 1);
}

QRegion PictureControl::handlesRegion() const
{
    QRegion region;
    for (const HandleMark& handle : handles_)
        region += handleArea(handle);
    return region;
}

void PictureControl::paintHandles(QPainter& painter)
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
        // A hollow grip is a one-pixel frame, 5 wide, round a 3 by 3 middle in the ring's colour;
        // the picture does not show through.
        if (handle.hollow)
            painter.fillRect(square.adjusted(1, 1, -1, -1), ring);
    }
}

void PictureControl::adjustSize()
{
    const QImage& image = canvas_.image();
    if (autoSize_ && hasPicture_ && image.width() > 0 && image.height() > 0)
        resize(image.size());
}

void PictureControl::paintEvent(QPaintEvent* event)
{
    const QImage& image = canvas_.image();
    if (!hasPicture_ || image.isNull())
        return;
    QPainter painter(this);
    const QRect target = stretch_ ? rect() : QRect(QPoint(0, 0), image.size());
    // Part by part: a move step repaints two small places that may lie far apart.
    for (const QRect& part : event->region()) {
        const QRect exposed = target.intersected(part);
        if (!exposed.isEmpty())
            paintPart(painter, target, exposed);
    }
    if (!handles_.empty()) {
        // Replaces the clip that paintPart may have left at a single part, which would cut off
        // grips elsewhere.
        painter.setClipRegion(event->region());
        paintHandles(painter);
    }
}

void PictureControl::paintPart(QPainter& painter, const QRect& target, const QRect& exposed)
{
    const QImage& image = canvas_.image();
    if (transparent_) {
        paintTransparent(painter, target, exposed);
    } else if (stretch_) {
        // The whole picture is scaled to the whole target and only clipped, so a part repainted
        // alone lines up with its surroundings.
        painter.setClipRect(exposed);
        painter.drawImage(target, image);
    } else {
        painter.drawImage(exposed.topLeft(), image, exposed);
    }
}

void PictureControl::paintTransparent(QPainter& painter, const QRect& target, const QRect& exposed)
{
    // Only the part on screen is keyed, so that a large picture costs no more than its view.
    const QImage& image = canvas_.image();
    const double sx = double(image.width()) / target.width();
    const double sy = double(image.height()) / target.height();
    // Rounded outwards to whole picture pixels: at 0.4 picture pixels per screen pixel, screen 6
    // to 11 maps to 2.4 to 4.4 and takes pixels 2, 3 and 4.
    const QRect source = QRectF(exposed.x() * sx, exposed.y() * sy, exposed.width() * sx, exposed.height() * sy)
                             .toAlignedRect()
                             .intersected(image.rect());
    if (source.isEmpty())
        return;
    // Alpha is forced to opaque here and in the comparison below, so only red, green and blue
    // decide a match.
    const QRgb key = image.pixel(0, image.height() - 1) | 0xFF000000u;
    QImage part = image.copy(source).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < part.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(part.scanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            if ((row[x] | 0xFF000000u) == key)
                row[x] = 0;
        }
    }
    // Mapped back from the rounded source, not from exposed, to keep the scale: pixels 2 to 4 land
    // on 5 to 12.5.
    const QRectF shown(source.x() / sx, source.y() / sy, source.width() / sx, source.height() / sy);
    painter.drawImage(shown, part);
}

void PictureControl::mousePressEvent(QMouseEvent* event)
{
    // Lets mouseDoubleClickEvent tell whether the second press has already been reported.
    buttonHeld_ = true;
    // Positions are sent in the control's own pixels; the stretch is not undone.
    const QPoint at = event->position().toPoint();
    emit mousePressed(event->button(), at.x(), at.y());
}

void PictureControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit mouseMoved(at.x(), at.y());
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event)
{
    buttonHeld_ = false;
    const QPoint at = event->position().toPoint();
    emit mouseReleased(event->button(), at.x(), at.y());
}

void PictureControl::leaveEvent(QEvent* event)
{
    emit pointerLeft();
    QWidget::leaveEvent(event);
}

void PictureControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    // The platform may fold the second press into the double click; the handlers expect it.
    if (!buttonHeld_)
        mousePressEvent(event);
}
