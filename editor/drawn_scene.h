#pragma once

#include <QColor>
#include <QRegion>

#include <cstdint>
#include <optional>

// Everything the display picture of a redraw depends on but the offset of the selected shape
// and the rubber band.
struct SceneInputs {
    qint64 picture = 0;            // the clean picture's cache key
    std::uint64_t shapes = 0;      // the shapes' revision
    std::uint64_t displayed = 0;   // the display picture's revision
    QColor penColour;
    Qt::PenStyle penStyle = Qt::SolidLine;
    int selected = -1;

    bool operator==(const SceneInputs&) const = default;
};

// What the last redraw left on the display picture, kept so that a move step can rebuild
// only the part that changes: where the moving outlines (the selected shape and the rubber
// band) were drawn and where they are drawn now.
class DrawnScene {
public:
    // The display picture shows the scene of these inputs, its moving outlines within moving.
    void remember(const SceneInputs& inputs, const QRegion& moving);
    void forget();

    // The region to restore and redraw to reach the scene whose moving outlines lie within
    // moving, or nothing when the display picture does not show a scene of the same inputs.
    std::optional<QRegion> damage(const SceneInputs& inputs, const QRegion& moving) const;

private:
    struct Shown {
        SceneInputs inputs;
        QRegion moving;
    };
    std::optional<Shown> shown_;
};
