#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <vector>

// Shows one GIF centred at its own size and, while animation is on, steps through its
// frames with the GIF's delays, each held between 50 and 10000 ms.
class GifAnimator : public QWidget {
    Q_OBJECT
public:
    explicit GifAnimator(QWidget* parent);

    // Empties the control, then reads the GIF. A file that cannot be opened leaves the
    // picture as it was; one that opens but is no readable GIF leaves the control empty.
    // Both fail with an error.
    void loadFromFile(const QString& path);

    bool animate() const { return animate_; }
    void setAnimate(bool on);
    int frameIndex() const { return frameIndex_; }
    void setFrameIndex(int index);

    int frameCount() const { return static_cast<int>(frames_.size()); }
    int frameDelay(int index) const { return delays_.at(static_cast<std::size_t>(index)); }
    QSize pictureSize() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void scheduleNextFrame();
    void showNextFrame();

    std::vector<QImage> frames_;
    std::vector<int> delays_;
    int frameIndex_ = 0;
    bool animate_ = false;
    QTimer frameTimer_;
};
