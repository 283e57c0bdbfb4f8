#include "editor/region_trace.h"
#include "tests/support/gif_writer.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int pictureWidth = 400;
constexpr int pictureHeight = 300;
// The map's regions are of a size a web page's map has; at a quarter of it, the 1 px the
// simplification may stray costs a small region more than the 3 % the trace is allowed.
constexpr int mapWidth = 640;
constexpr int mapHeight = 480;
const QPointF middle(200, 150);

// The pixels whose centres the path covers, drawn aliased as a fill does it.
QImage maskOf(const QPainterPath& path, QSize size = {pictureWidth, pictureHeight})
{
    QImage mask(size, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter painter(&mask);
    painter.fillPath(path, Qt::white);
    return mask;
}

QPainterPath pathOf(const std::vector<OutlinePoint>& points)
{
    QPolygonF polygon;
    for (const OutlinePoint& point : points)
        polygon << QPointF(point.x, point.y);
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

double intersectionOverUnion(const QImage& one, const QImage& other)
{
    std::int64_t both = 0;
    std::int64_t either = 0;
    for (int y = 0; y < one.height(); ++y) {
        const uchar* a = one.constScanLine(y);
        const uchar* b = other.constScanLine(y);
        for (int x = 0; x < one.width(); ++x) {
            both += a[x] != 0 && b[x] != 0;
            either += a[x] != 0 || b[x] != 0;
        }
    }
    return either == 0 ? 0.0 : static_cast<double>(both) / static_cast<double>(either);
}

// A closed path through the points at the radii the function gives for evenly spread angles,
// the first straight up.
QPainterPath radialPath(int count, const std::function<double(int, double)>& radius)
{
    QPolygonF polygon;
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * std::numbers::pi * i / count - std::numbers::pi / 2;
        const double r = radius(i, angle);
        polygon << middle + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

QPainterPath disc()
{
    QPainterPath path;
    path.addEllipse(middle, 110, 110);
    return path;
}

QPainterPath star()
{
    return radialPath(10, [](int i, double) { return i % 2 == 0 ? 135.0 : 55.0; });
}

// Lobes of three sizes make peninsulas, narrow ones among them, and the bays between them.
QPainterPath country()
{
    return radialPath(720, [](int, double angle) {
        return 95 + 25 * std::sin(3 * angle + 0.5) + 14 * std::sin(8 * angle + 2) + 7 * std::sin(17 * angle);
    });
}

// The shape drawn antialiased on slightly grainy paper, then through JPEG at quality 75, so the
// trace meets the blur of the edges and the ringing beside them.
QImage throughJpeg(const QPainterPath& shape, QColor ink, QRgb paper)
{
    QImage picture(pictureWidth, pictureHeight, QImage::Format_RGB32);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-5, 5);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const auto grainy = [&](int channel) { return std::clamp(channel + grain(random), 0, 255); };
            picture.setPixel(x, y, qRgb(grainy(qRed(paper)), grainy(qGreen(paper)), grainy(qBlue(paper))));
        }
    }
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(shape, ink);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "JPG", 75))
        return {};
    return QImage::fromData(bytes, "JPG");
}

struct ShapeCase {
    const char* name;
    QPainterPath (*shape)();
    QColor ink;
    QRgb paper;
};

void PrintTo(const ShapeCase& c, std::ostream* out)
{
    *out << c.name;
}

class TraceAccuracyTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(TraceAccuracyTest, TracesAnAntialiasedShapeThroughJpegClosely)
{
    const ShapeCase& c = GetParam();
    const QPainterPath shape = c.shape();
    const QImage picture = throughJpeg(shape, c.ink, c.paper);
    ASSERT_FALSE(picture.isNull());

    const TracedPolygon traced = traceRegion(picture, middle.toPoint());
    EXPECT_LE(traced.points.size(), 500u);
    const double iou = intersectionOverUnion(maskOf(pathOf(traced.points)), maskOf(shape));
    RecordProperty("iou", std::to_string(iou));
    EXPECT_GE(iou, 0.97);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TraceAccuracyTest,
                         testing::Values(ShapeCase{"Disc", disc, QColor(30, 60, 150), qRgb(235, 225, 190)},
                                         ShapeCase{"Star", star, QColor(20, 20, 20), qRgb(240, 240, 240)},
                                         ShapeCase{"Country", country, QColor(70, 140, 60), qRgb(200, 220, 250)}),
                         [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

struct FlatMap {
    std::vector<QPoint> sites;
    std::vector<int> cellOf; // row by row, for each pixel the index of the site nearest to it
    QImage picture;
};

// A Voronoi partition of sites kept apart so that no cell is a sliver, each cell a flat colour
// of its own, made a GIF and read back as the editor would load it.
FlatMap voronoiGif(int count)
{
    FlatMap map;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> alongX(5, mapWidth - 6);
    std::uniform_int_distribution<int> alongY(5, mapHeight - 6);
    while (static_cast<int>(map.sites.size()) < count) {
        const QPoint site(alongX(random), alongY(random));
        if (std::ranges::none_of(map.sites, [&](QPoint other) { return (other - site).manhattanLength() < 45; }))
            map.sites.push_back(site);
    }
    map.cellOf.resize(static_cast<std::size_t>(mapWidth) * mapHeight);
    GifFrame frame{.width = mapWidth, .height = mapHeight};
    for (int y = 0; y < mapHeight; ++y) {
        for (int x = 0; x < mapWidth; ++x) {
            const auto distance = [&](QPoint site) { return std::hypot(site.x() - x, site.y() - y); };
            const auto nearest = std::ranges::min_element(map.sites, {}, distance);
            const int cell = static_cast<int>(nearest - map.sites.begin());
            map.cellOf[static_cast<std::size_t>(y) * mapWidth + x] = cell;
            frame.pixels.push_back(static_cast<GifPixelType>(cell));
        }
    }
    // Channels from four levels 64 apart: any two colours differ in some channel by more than
    // the colour tolerance, so the trace never leaks into a neighbour.
    std::vector<GifColorType> colours;
    for (int i = 0; i < count; ++i) {
        const auto level = [&](int digit) { return static_cast<GifByteType>(32 + 64 * (i >> (2 * digit) & 3)); };
        colours.push_back({level(0), level(1), level(2)});
    }
    const std::string gif = makeGif(
        {.width = mapWidth, .height = mapHeight, .colours = colours, .frames = {std::move(frame)}});
    map.picture = QImage::fromData(QByteArray::fromStdString(gif), "GIF");
    return map;
}

QImage cellMask(const FlatMap& map, int cell)
{
    QImage mask(mapWidth, mapHeight, QImage::Format_Grayscale8);
    for (int y = 0; y < mapHeight; ++y) {
        uchar* row = mask.scanLine(y);
        for (int x = 0; x < mapWidth; ++x)
            row[x] = map.cellOf[static_cast<std::size_t>(y) * mapWidth + x] == cell ? 255 : 0;
    }
    return mask;
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double along = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
    const QPointF off = p - (a + along * ab);
    return std::hypot(off.x(), off.y());
}

double distanceToOutline(QPointF p, const std::vector<OutlinePoint>& polygon)
{
    double nearest = HUGE_VAL;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const OutlinePoint a = polygon[i];
        const OutlinePoint b = polygon[(i + 1) % polygon.size()];
        nearest = std::min(nearest, distanceToSegment(p, QPointF(a.x, a.y), QPointF(b.x, b.y)));
    }
    return nearest;
}

using Corner = std::pair<int, int>;

// For each pair of neighbouring cells (the lower index first), the pixel corners at the ends of
// the pixel edges between them.
std::map<std::pair<int, int>, std::set<Corner>> sharedBorders(const FlatMap& map)
{
    std::map<std::pair<int, int>, std::set<Corner>> borders;
    const auto cell = [&](int x, int y) { return map.cellOf[static_cast<std::size_t>(y) * mapWidth + x]; };
    const auto share = [&](int one, int other, Corner from, Corner to) {
        if (one == other)
            return;
        auto& corners = borders[std::minmax(one, other)];
        corners.insert(from);
        corners.insert(to);
    };
    for (int y = 0; y < mapHeight; ++y) {
        for (int x = 0; x < mapWidth; ++x) {
            if (x + 1 < mapWidth)
                share(cell(x, y), cell(x + 1, y), {x + 1, y}, {x + 1, y + 1});
            if (y + 1 < mapHeight)
                share(cell(x, y), cell(x, y + 1), {x, y + 1}, {x + 1, y + 1});
        }
    }
    return borders;
}

TEST(TraceAccuracyTest, TracesEveryRegionOfAFlatGifMapClosely)
{
    constexpr int cells = 50;
    const FlatMap map = voronoiGif(cells);
    ASSERT_EQ(map.picture.size(), QSize(mapWidth, mapHeight));

    std::vector<TracedPolygon> traced;
    double worstIou = 1;
    for (int cell = 0; cell < cells; ++cell) {
        traced.push_back(traceRegion(map.picture, map.sites[static_cast<std::size_t>(cell)]));
        EXPECT_LE(traced.back().points.size(), 500u) << "cell " << cell;
        const double iou =
            intersectionOverUnion(maskOf(pathOf(traced.back().points), map.picture.size()), cellMask(map, cell));
        EXPECT_GE(iou, 0.97) << "cell " << cell;
        worstIou = std::min(worstIou, iou);
    }
    RecordProperty("worst_iou", std::to_string(worstIou));

    // Neighbours share their border: each corner one polygon keeps on the pixel edges between the
    // two cells lies on the other's unsimplified outline too, so the other polygon, which keeps
    // within the 1 px tolerance of that outline, passes within 1 px of it.
    double worstGap = 0;
    for (const auto& [pair, border] : sharedBorders(map)) {
        for (const auto& [one, other] : {pair, std::pair(pair.second, pair.first)}) {
            for (const OutlinePoint& point : traced[static_cast<std::size_t>(one)].points) {
                if (!border.contains({point.x, point.y}))
                    continue;
                const double gap =
                    distanceToOutline(QPointF(point.x, point.y), traced[static_cast<std::size_t>(other)].points);
                // The trace keeps corners exactly 1 px off; the margin is for rounding only.
                EXPECT_LE(gap, 1.0 + 1e-9)
                    << "corner (" << point.x << ", " << point.y << ") of cell " << one << " from cell " << other;
                worstGap = std::max(worstGap, gap);
            }
        }
    }
    RecordProperty("worst_gap", std::to_string(worstGap));
}

} // namespace
