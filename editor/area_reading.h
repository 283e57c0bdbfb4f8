#pragma once

#include "editor/outline.h"

#include <string>
#include <string_view>

// What a redraw reads from a shape drawn where it stands: its outline, or the failure that
// stops its drawing, and then the failure the rewrite's reading of its items meets, if any.
// The kind and the line decide all of it, so a line is read once for as long as it stays.
class AreaReading {
public:
    AreaReading(ShapeKind kind, std::string_view line);

    // The outline; fails as its drawing does.
    const Outline& drawnOutline() const;
    // The outline, or nothing when its drawing fails.
    const Outline* outlineIfDrawn() const { return failsIn_ == FailsIn::Drawing ? nullptr : &outline_; }
    // Fails as the rewrite's reading of the items does (a circle's never fails).
    void checkRewrite() const;
    // The first failure of the two, as the redraw would say it; empty when the line reads well.
    const std::string& failure() const { return failure_; }

private:
    enum class FailsIn : unsigned char { Nothing, Drawing, Rewrite };

    Outline outline_;
    FailsIn failsIn_ = FailsIn::Nothing;
    std::string failure_;
};
