#pragma once

#include <QRect>
#include <QRegion>

// Boxes added one after another, neighbours shared in one box while it stays small: thousands
// of little boxes along a path make a region of dozens, which is quick to build and to paint.
class JoinedBoxes {
public:
    void add(const QRect& box);
    QRegion region() const { return joined_ + run_; }

private:
    QRegion joined_;
    QRect run_;
};
