#include "banner/gif_animator.h"

#include "toolkit/app_error.h"

#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int shortestDelay = 50;
constexpr int longestDelay = 10000;
}

GifAnimator::GifAnimator(QWidget* parent) : QWidget(parent)
{
    frameTimer_.setSingleShot(true);
    connect(&frameTimer_, &QTimer::timeout, this, &GifAnimator::showNextFrame);
}

void GifAnimator::loadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError("Cannot open file " + path.toStdString());
    frameTimer_.stop();
    frames_.clear();
    delays_.clear();
    frameIndex_ = 0;
    update();

    QImageReader reader(&file, "gif");
    QImage frame;
    while (reader.read(&frame)) {
        frames_.push_back(frame.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        delays_.push_back(std::clamp(reader.nextImageDelay(), shortestDelay, longestDelay));
    }
    if (frames_.empty())
        throw AppError("Invalid GIF image: " + path.toStdString());
    scheduleNextFrame();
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
    if (index < 0 || index >= frameCount())
        return;
    frameIndex_ = index;
    update();
    scheduleNextFrame();
}

QSize GifAnimator::pictureSize() const
{
    return frames_.empty() ? QSize() : frames_.front().size();
}

void GifAnimator::scheduleNextFrame()
{
    frameTimer_.stop();
    if (animate_ && frames_.size() > 1)
        frameTimer_.start(delays_[static_cast<std::size_t>(frameIndex_)]);
}

void GifAnimator::showNextFrame()
{
    frameIndex_ = (frameIndex_ + 1) % frameCount();
    update();
    scheduleNextFrame();
}

void GifAnimator::paintEvent(QPaintEvent*)
{
    if (frames_.empty())
        return;
    const QImage& frame = frames_[static_cast<std::size_t>(frameIndex_)];
    QPainter painter(this);
    painter.drawImage((width() - frame.width()) / 2, (height() - frame.height()) / 2, frame);
}

void GifAnimator::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
