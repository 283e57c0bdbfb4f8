#pragma once

#include "editor/outline.h"
#include "editor/shape_pair.h"

#include <cstdint>
#include <optional>
#include <string>

// The circle being dragged out: its centre and the last pointer position, in picture pixels.
struct CircleDrag {
    std::int32_t centreX = 0;
    std::int32_t centreY = 0;
    std::int32_t pointerX = 0;
    std::int32_t pointerY = 0;

    bool operator==(const CircleDrag&) const = default;
};

// What a redraw shows besides the shapes where their lines put them: what a tool previews.
struct SceneRequest {
    int selected = -1;
    // Taken away from the selected shape's coordinates: the move being dragged.
    OutlinePoint offset{0, 0};
    // The selected shape's line as a dragged handle reshapes it, instead of its own.
    std::optional<std::string> selectedLine;
    std::optional<CircleDrag> band;
};

// The redraw's reading of the shapes, in list order: every shape where its line puts it, the
// selected one moved by the offset, then the rubber band. The first line that fails stops it
// there, as the drawing stops: the shapes before it stay drawn, those after it and the band
// are not. What is known of every other shape is kept for as long as the shapes and the
// selection stay, so that a move step reads the moving shape alone.
class SceneReading {
public:
    // Reads the scene; on a failure, notes how far it got and throws that failure.
    void read(const ShapePair& shapes, const SceneRequest& request);

    const SceneRequest& request() const { return request_; }
    // The selected shape as read: none when the request's index is past the last shape.
    int selected() const { return selected_; }
    // The shapes' revision read.
    std::uint64_t revision() const { return revision_; }
    // The shapes before this index are drawn, the selected one as selectedOutline says.
    int drawnCount() const { return drawnCount_; }
    // Whether every shape but the selected one is drawn where its line puts it.
    bool othersAllDrawn() const { return othersAllDrawn_; }
    // The selected shape at the offset, when it is drawn.
    const std::optional<Outline>& selectedOutline() const { return selectedOutline_; }
    // Whether the selected shape was drawn and its line rewrites at the offset: what a release
    // in move mode commits.
    bool selectedRewrites() const { return selectedRewrites_; }
    const std::optional<Outline>& band() const { return band_; }

private:
    int firstFailingOther(const ShapePair& shapes, int selected);

    SceneRequest request_;
    int selected_ = -1;
    std::uint64_t revision_ = 0;
    int drawnCount_ = 0;
    bool othersAllDrawn_ = true;
    std::optional<Outline> selectedOutline_;
    bool selectedRewrites_ = false;
    std::optional<Outline> band_;

    struct FailureKnown {
        std::uint64_t revision = 0;
        int selected = -1;
        int index = 0;
    };
    std::optional<FailureKnown> failureKnown_;
};
