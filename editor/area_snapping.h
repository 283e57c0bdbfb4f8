#pragma once

#include "editor/outline.h"
#include "editor/shape_geometry.h"

#include <memory>
#include <optional>
#include <vector>

struct SnapTarget {
    OutlinePoint at;
    bool onVertex; // a vertex, corner or centre itself, not a point along an edge or rim
    int shape;     // the shape's place in the list
};

// The vertices and edges of a map's shapes, filed by place when built so that a query costs
// what lies near the pointer, not the whole map. A rectangle gives its four corners and sides,
// a polygon its vertices and edges with the closing one, a circle its centre as a vertex and its
// rim as an edge. Copies share the built index.
class AreaSnapIndex {
public:
    AreaSnapIndex() = default;
    // shapes[i] is the shape at place i in the list; nothing for one that cannot be read.
    explicit AreaSnapIndex(const std::vector<std::optional<ShapeGeometry>>& shapes);

    // Where a pointer at (x, y) in picture coordinates snaps, leaving out skippedShape: the
    // nearest vertex within reach; failing that, the nearest point of the nearest edge within
    // reach, rounded to whole pixels with a half going to the larger coordinate; failing that,
    // nothing. A target exactly at reach counts. Among equally near targets the lower shape
    // index wins, then the one earlier in its shape; distances within a millionth of a pixel
    // count as equal.
    std::optional<SnapTarget> snap(double x, double y, double reach, int skippedShape = -1) const;

private:
    struct Places;
    std::shared_ptr<const Places> places_;
};
