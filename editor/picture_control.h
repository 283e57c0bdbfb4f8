#pragma once

#include "editor/canvas.h"

#include <QWidget>

// The image control: shows its picture at 1:1 or stretched to its own size, takes the
// picture's size while auto-size is on, and with transparency on leaves every pixel of the
// bottom-left pixel's colour undrawn. Mouse buttons arrive as press and release; a double
// click arrives as press, release, double click, press, release.
class PictureControl : public QWidget {
    Q_OBJECT
public:
    explicit PictureControl(QWidget* parent);

    bool hasPicture() const { return hasPicture_; }
    // The bitmap shown; asking for it when there is no picture makes an empty one.
    Canvas& bitmap();
    // Replaces the picture with a new bitmap copied from source.
    void showCopyOf(const QImage& source);
    void removePicture();
    // Call after drawing on the bitmap.
    void pictureChanged();
    // Call after changing only the region of the bitmap, in its own pixels: only what shows
    // it is painted again.
    void picturePartChanged(const QRegion& changed);

    void setStretch(bool on);
    void setAutoSize(bool on);
    bool transparent() const { return transparent_; }
    void setTransparent(bool on);

signals:
    void mousePressed(Qt::MouseButton button, int x, int y);
    void mouseMoved(int x, int y);
    void mouseReleased(Qt::MouseButton button, int x, int y);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void adjustSize();
    void paintPart(QPainter& painter, const QRect& target, const QRect& exposed);
    void paintTransparent(QPainter& painter, const QRect& target, const QRect& exposed);

    Canvas canvas_;
    bool hasPicture_ = false;
    bool stretch_ = false;
    bool autoSize_ = true;
    bool transparent_ = false;
    bool buttonHeld_ = false;
};
