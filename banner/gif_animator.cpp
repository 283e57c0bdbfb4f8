/*
 * Plays a GIF held in memory. Loading checks the timeline, decodes the first frame and starts the
 * timer; each timeout then decodes the next frame, repaints and starts the timer again. The reader
 * works through buffer_, which points at bytes_, so bytes_ must not change while a reader exists.
 */
#include "banner/gif_animator.h"

#include "toolkit/app_error.h"
#include "toolkit/file_io.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int shortestDelay = 50;
constexpr int longestDelay = 10000;
}

GifAnimator::GifAnimator(QWidget* parent) : QWidget(parent)
{
    // Each frame has its own delay, so the timer runs once and is started anew for every frame.
    frameTimer_.setSingleShot(true);
    connect(&frameTimer_, &QTimer::timeout, this, &GifAnimator::showNextFrame);
}

void GifAnimator::loadFromFile(const std::string& path)
{
    loadFromBytes(readWholeFile(path));
}

void GifAnimator::loadFromBytes(const std::string& bytes)
{
    frameTimer_.stop();
    timeline_ = {};
    // The reader goes before the buffer it reads from, and both go before bytes_ is replaced.
    reader_.reset();
    buffer_.reset();
    frame_ = {};
    decodedIndex_ = -1;
    frameIndex_ = 0;
    update();

    // This may throw. Until it has succeeded timeline_ stays empty, so frameCount() is 0 and the
    // control counts as empty.
    GifTimeline timeline = readGifTimeline(bytes, limits);
    bytes_ = QByteArray::fromStdString(bytes);
    timeline_ = std::move(timeline);
    if (!decodeFrame(0)) {
        timeline_ = {};
        throw AppError("Invalid GIF image");
    }
    scheduleNextFrame();
}

bool GifAnimator::decodeFrame(int index)
{
    // The reader only moves forward. With frame 4 decoded, asking for frame 6 reads two more,
    // while asking for frame 0 needs a new reader that starts at the first frame.
    if (index < decodedIndex_ || !reader_) {
        buffer_ = std::make_unique<QBuffer>(&bytes_);
        buffer_->open(QIODevice::ReadOnly);
        reader_ = std::make_unique<QImageReader>(buffer_.get(), "gif");
        decodedIndex_ = -1;
    }
    while (decodedIndex_ < index) {
        QImage next;
        if (!reader_->read(&next))
            return false;
        ++decodedIndex_;
        if (decodedIndex_ == index)
            frame_ = next.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return true;
}

void GifAnimator::setAnimate(bool on)
{
    animate_ = on;
    if (on)
        scheduleNextFrame();
    else
        frameTimer_.stop();
}

void GifAnimator::setFrameIndex(int index)
{
    if (index < 0 || index >= frameCount() || !decodeFrame(index))
        return;
    frameIndex_ = index;
    update();
    scheduleNextFrame();
}

// A stored delay of 0 becomes 50 ms. An index outside the frames makes at() throw.
int GifAnimator::frameDelay(int index) const
{
    return std::clamp(timeline_.delays.at(static_cast<std::size_t>(index)), shortestDelay, longestDelay);
}

QSize GifAnimator::pictureSize() const
{
    return frameCount() == 0 ? QSize() : QSize(timeline_.width, timeline_.height);
}

void GifAnimator::scheduleNextFrame()
{
    frameTimer_.stop();
    // A single picture needs no timer. The test also keeps showNextFrame(), which divides by
    // frameCount(), from being started for an empty control.
    if (animate_ && frameCount() > 1)
        frameTimer_.start(frameDelay(frameIndex_));
}

void GifAnimator::showNextFrame()
{
    // A frame that cannot be decoded ends the round: the banner starts again from its first.
    int next = (frameIndex_ + 1) % frameCount();
    if (!decodeFrame(next)) {
        next = 0;
        // If the first frame fails as well, the timer is not started again and the picture shown
        // last stays.
        if (!decodeFrame(next))
            return;
    }
    frameIndex_ = next;
    update();
    scheduleNextFrame();
}

void GifAnimator::paintEvent(QPaintEvent*)
{
    if (frame_.isNull())
        return;
    QPainter painter(this);
    // A frame larger than the control gets a negative offset and is cut equally on both sides:
    // width 100 and frame 140 give -20.
    painter.drawImage((width() - frame_.width()) / 2, (height() - frame_.height()) / 2, frame_);
}

void GifAnimator::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
