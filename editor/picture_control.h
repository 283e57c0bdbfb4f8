#pragma once

#include "editor/canvas.h"

#include <QWidget>

#include <functional>
#include <vector>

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
    // The same with the outlines of a mask laid on in the colour (Canvas::becomeOverlaidCopyOf).
    void showOverlaidCopyOf(const QImage& source, const QImage& mask, QColor colour);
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

    // Grips shown over the picture at picture pixels, the same size in screen pixels whatever
    // the stretch: filled squares, or smaller hollow ones.
    struct HandleMark {
        QPoint at;
        bool hollow = false;
    };
    void setHandles(std::vector<HandleMark> handles, const QColor& colour);
    // The control's point at the middle of a picture pixel.
    QPoint shownAt(QPoint picturePixel) const;
    // How far from a grip's middle, in screen pixels, a pointer still takes it.
    static constexpr int handleReach = 4;

    // Keys while the control has the focus. The handler answers whether it takes the key; it is
    // first asked with act false, so that a key it takes wins over a shortcut of the window.
    using KeyHandler = std::function<bool(int key, Qt::KeyboardModifiers modifiers, bool act)>;
    void setKeyHandler(KeyHandler handler);

signals:
    void mousePressed(Qt::MouseButton button, int x, int y);
    void mouseMoved(int x, int y);
    void mouseReleased(Qt::MouseButton button, int x, int y);
    void doubleClicked();
    void pointerLeft();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void adjustSize();
    void paintPart(QPainter& painter, const QRect& target, const QRect& exposed);
    void paintTransparent(QPainter& painter, const QRect& target, const QRect& exposed);
    void paintHandles(QPainter& painter);
    QRect handleArea(const HandleMark& handle) const;
    QRegion handlesRegion() const;

    Canvas canvas_;
    bool hasPicture_ = false;
    bool stretch_ = false;
    bool autoSize_ = true;
    bool transparent_ = false;
    bool buttonHeld_ = false;
    std::vector<HandleMark> handles_;
    QColor handleColour_;
    KeyHandler keyHandler_;
};
