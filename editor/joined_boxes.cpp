/*
 * Gathers boxes into a current run and moves the run into the region when the next box would make
 * it too large; region() adds the run still open.
 */
#include "editor/joined_boxes.h"

#include <algorithm>
#include <cstdint>

namespace {

// The most pixels a shared box may cover.
constexpr std::int64_t sharedBoxArea = 64 * 64;

} // namespace

void JoinedBoxes::add(const QRect& box)
{
    if (box.isEmpty())
        return;
    if (run_.isEmpty()) {
        run_ = box;
        return;
    }
    const int left = std::min(run_.left(), box.left());
    const int top = std::min(run_.top(), box.top());
    const int right = std::max(run_.right(), box.right());
    const int bottom = std::max(run_.bottom(), box.bottom());
    // With boxes 40 by 40 side by side, two span 80 * 40 = 3200 pixels and share a box; a third
    // would make 4800, over 4096, and starts a new run.
    if ((std::int64_t(right) - left + 1) * (std::int64_t(bottom) - top + 1) <= sharedBoxArea) {
        run_.setCoords(left, top, right, bottom);
        return;
    }
    joined_ += run_;
    run_ = box;
}
