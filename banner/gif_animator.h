#pragma once

#include "banner/gif_timeline.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>

// Shows one GIF centred at its own size and, while animation is on, steps through its
// frames with the GIF's delays, each held between 50 and 10000 ms. Frames are decoded one at
// a time as they are shown, so a banner costs the memory of one frame, whatever it holds.
class GifAnimator : public QWidget {
    Q_OBJECT
public:
    // The most a banner may hold; anything larger is no banner and is refused unread.
    static constexpr GifTimelineLimits limits{2048, 512, 1000};

    explicit GifAnimator(QWidget* parent);

    // Reads the file at the byte path. A file that cannot be opened leaves the picture as it
    // was and fails with an error.
    void loadFromFile(const std::string& path);
    // Empties the control, then reads the GIF. Bytes that are no readable GIF, or a GIF
    // beyond the limits, leave the control empty and fail with an error.
    void loadFromBytes(const std::string& bytes);

    bool animate() const { return animate_; }
    void setAnimate(bool on);
    int frameIndex() const { return frameIndex_; }
    void setFrameIndex(int index);

    int frameCount() const { return static_cast<int>(timeline_.delays.size()); }
    int frameDelay(int index) const;
    QSize pictureSize() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Decodes up to the frame, from the first one when it lies behind. False when it fails.
    bool decodeFrame(int index);
    void scheduleNextFrame();
    void showNextFrame();

    GifTimeline timeline_;
    QByteArray bytes_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QImageReader> reader_;
    int decodedIndex_ = -1;
    QImage frame_;
    int frameIndex_ = 0;
    bool animate_ = false;
    QTimer frameTimer_;
};
