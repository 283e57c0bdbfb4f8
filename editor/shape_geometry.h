#pragma once

#include "editor/area_line.h"
#include "editor/outline.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A shape's coordinates as numbers: polygon vertices in order, a rectangle's two corners as
// its line gives them (x1, y1 then x2, y2), a circle's centre and radius.
struct ShapeGeometry {
    ShapeKind kind = ShapeKind::Other;
    std::vector<OutlinePoint> points;
    std::int32_t radius = 0;
};

// The shape as the redraw reads it; nothing for a kind that is not drawn or a line that the
// redraw or its rewrite cannot read.
std::optional<ShapeGeometry> readGeometry(std::string_view entry, std::string_view line);

// Whether a browser following the area would take the point as inside it: edges count as
// inside, a self-crossing polygon is filled by the even-odd rule, a rectangle's corners may
// come in any order; a polygon of fewer than three points and a circle of no radius hold none.
bool containsPoint(const ShapeGeometry& shape, OutlinePoint point);

// The first shape in list order that contains the point, as a browser picks among
// overlapping areas, or -1.
int shapeAt(const std::vector<std::string>& entries, const std::vector<std::string>& lines, OutlinePoint point);

// The grips of a shape that reshape it when dragged.
enum class HandleRole {
    Corner,    // a rectangle's corner: 0 (x1, y1), 1 (x2, y1), 2 (x2, y2), 3 (x1, y2)
    Side,      // the middle of a rectangle's side: 0 the y1 side, 1 the x2 side, 2 the y2, 3 the x1
    Centre,    // a circle's centre
    Rim,       // the point of a circle's rim right of its centre
    Vertex,    // a polygon's vertex
    NewVertex, // the middle of a polygon's edge from vertex index to the next: a new vertex
};

struct Handle {
    HandleRole role = HandleRole::Vertex;
    int index = 0;
    OutlinePoint at{};
};

std::vector<Handle> handlesOf(const ShapeGeometry& shape);

// The shape with the handle dragged to the point. A corner or a side moves only its own x
// and y; the rim takes the circle tool's radius rule; a new vertex goes in after its edge's
// first vertex.
ShapeGeometry dragHandle(const ShapeGeometry& shape, const Handle& handle, OutlinePoint to);

// Where the handle is on the reshaped shape.
OutlinePoint handlePosition(const ShapeGeometry& shape, const Handle& handle);

// The polygon without one vertex; nothing when it would keep fewer than three.
std::optional<ShapeGeometry> removeVertex(const ShapeGeometry& shape, int index);

// The line with its coordinates replaced by the shape's, written as the drawing tools write
// them: integers in plain decimal joined by commas. What stands around the coordinates stays.
std::string lineWithGeometry(std::string_view line, const ShapeGeometry& shape);
