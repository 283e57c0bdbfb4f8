#pragma once

#include "editor/grid.h"
#include "editor/scene_reading.h"
#include "editor/screen_mask.h"
#include "editor/zoom.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class ShapePair;

// The picture area: shows the picture at the zoom with the outlines of the shapes over it, as
// the last redraw read them, and what a tool previews. It holds the picture once and draws its
// pixels as they are painted: the picture's pixels under the exposed part, the outlines at
// screen resolution, one screen pixel wide. It keeps no state of the editing: it is told what to
// show and shows it. Mouse buttons arrive as press and release; a double click arrives as
// press, release, double click, press, release.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent);

    // The clean picture, never drawn on; none before the first load.
    const std::optional<QImage>& picture() const { return picture_; }
    // Shows the picture, sharing its pixels; nothing when there is none.
    void setPicture(const std::optional<QImage>& picture);

    ZoomFactor zoom() const { return zoom_; }
    void setZoom(ZoomFactor zoom);
    // The picture pixel a point of the view shows; at twice the size, the Zoom 2X mapping,
    // which makes every non-negative position even.
    OutlinePoint pictureAt(QPoint point) const;
    // How far the pointer moved from one point to another, in picture pixels, as a move takes
    // it: halved away from zero at twice the size.
    OutlinePoint pictureTravel(QPoint from, QPoint to) const;
    // The view's point in the middle of a picture pixel.
    QPoint shownAt(OutlinePoint pixel) const;
    QPoint shownAt(QPoint pixel) const { return shownAt(OutlinePoint{pixel.x(), pixel.y()}); }
    // The size the picture takes on the screen.
    QSize shownSize() const;

    // The pen of the outlines and previews.
    QColor penColour() const { return penColour_; }
    Qt::PenStyle penStyle() const { return penStyle_; }
    void setPen(const QColor& colour, Qt::PenStyle style);
    bool transparent() const { return transparent_; }
    // Leaves every pixel of the bottom-left pixel's colour undrawn.
    void setTransparent(bool on);

    // The shapes whose outlines are shown; they outlive the view.
    void setShapes(const ShapePair* shapes);
    // The redraw: reads the shapes and what the tool previews as the drawing reads them, and
    // shows them. A line that fails stops the reading there, as it stops a drawing, and its
    // failure is thrown after what was read is shown. Previews drawn since the last one go.
    void redraw(SceneRequest request);
    const SceneReading& scene() const { return scene_; }
    // Counts the redraws: a tool may tell whether one came after a moment it noted.
    std::uint64_t redrawCount() const { return redrawCount_; }
    // The pair of a shape was replaced (shapes' revision before and after).
    void shapeReplaced(int index, std::uint64_t before, std::uint64_t after);
    // A tool's preview: the path's edges with the pen, shown until the next redraw.
    void drawPreview(std::vector<OutlinePoint> path);

    // What the view shows over an area of its own pixels, grips left out, keyed colour kept.
    QImage shownPixels(const QRect& area) const;

    // Grips shown over the picture at picture pixels, the same size in screen pixels whatever
    // the zoom: filled squares, or smaller hollow ones.
    struct HandleMark {
        QPoint at;
        bool hollow = false;
    };
    void setHandles(std::vector<HandleMark> handles, const QColor& colour);
    // How far from a grip's middle, in screen pixels, a pointer still takes it.
    static constexpr int handleReach = 4;

    // A small ring where a click would place its point; none hides it.
    void setPlaceMark(std::optional<OutlinePoint> at);
    // The grid over the picture; none hides it.
    void setGrid(std::optional<GridSettings> grid);

    // Keys while the view has the focus. The handler answers whether it takes the key; it is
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
    // What the mask of the shapes that stay was drawn for: a change of any of it but the
    // selection draws it anew; a change of the selection draws anew where the two shapes show.
    struct StillInputs {
        QSize picture;
        ZoomFactor zoom;
        Qt::PenStyle style = Qt::SolidLine;
        std::uint64_t shapes = 0;
        int drawnCount = 0;
        int selected = -1;

        bool operator==(const StillInputs&) const = default;
    };
    StillInputs stillInputs() const;
    // What the masks' rectangle was chosen for.
    struct AreaInputs {
        QSize picture;
        ZoomFactor zoom;

        bool operator==(const AreaInputs&) const = default;
    };
    // What the mask of what moves was drawn for: the redraw or preview it shows, and the pen.
    struct MovingInputs {
        std::uint64_t shown = 0;
        Qt::PenStyle style = Qt::SolidLine;

        bool operator==(const MovingInputs&) const = default;
    };

    // Where the shapes that do not move show, and where the moving outlines do.
    QRegion reachOnScreen(const Outline& outline) const;
    QRegion stillReach(int index) const;
    QRegion movingReach() const;
    // Shows a change of what moves, and of the selection from the shape given.
    void showChange(const QRegion& movingChanged, int selectedBefore);
    void showPart(const QRegion& changed);

    QImage composed(const QRect& area, bool keyed) const;
    void ensureMasks(const QRect& needed) const;
    void ensureStillMask() const;
    void ensureMovingMask() const;
    QRect maskRectFor(const QRect& needed) const;
    void drawStill(QPainter& painter, const QRegion& clip, QPoint origin) const;
    void drawMoving(QPainter& painter, QPoint origin) const;
    QRect boundsOf(int index) const;
    QRgb keyColour() const;

    void adjustSize();
    void paintHandles(QPainter& painter);
    QRect placeMarkArea() const;
    QRect handleArea(const HandleMark& handle) const;
    QRegion handlesRegion() const;

    std::optional<QImage> picture_;
    ZoomFactor zoom_;
    QColor penColour_ = Qt::black;
    Qt::PenStyle penStyle_ = Qt::SolidLine;
    bool transparent_ = false;

    const ShapePair* shapes_ = nullptr;
    SceneReading scene_;
    std::uint64_t redrawCount_ = 0;
    std::vector<Outline> previews_;
    // Counts what the moving outlines showed: each redraw and preview shows them anew.
    std::uint64_t movingShown_ = 0;
    // The outlines shown, kept from paint to paint, a byte per screen pixel over one rectangle
    // of the view: the shapes that stay in one mask, what moves in a small one over its reach,
    // so that a move step draws only what moves. Where each shape shows on the screen.
    mutable QRect maskArea_;
    mutable std::optional<AreaInputs> areaFor_;
    mutable ScreenMask still_;
    mutable std::optional<StillInputs> stillFor_;
    mutable ScreenMask moving_;
    mutable std::optional<MovingInputs> movingFor_;
    mutable QRegion movingDrawn_;
    // Where the moving outlines show, for what they showed at which zoom.
    struct KnownReach {
        MovingInputs shown;
        ZoomFactor zoom;
        QSize size;
        QRegion reach;
    };
    mutable std::optional<KnownReach> movingReach_;
    mutable std::vector<std::optional<QRect>> bounds_;
    mutable std::optional<std::uint64_t> boundsFor_;

    bool buttonHeld_ = false;
    std::vector<HandleMark> handles_;
    // Where the grips show, when known.
    mutable std::optional<QRegion> handlesShown_;
    QColor handleColour_;
    std::optional<OutlinePoint> placeMark_;
    std::optional<GridSettings> grid_;
    KeyHandler keyHandler_;
};
