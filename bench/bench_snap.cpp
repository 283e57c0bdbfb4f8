#include "bench/bench_support.h"
#include "editor/area_snapping.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

namespace {

constexpr int width = 4000;
constexpr int height = 3000;

// Areas spread over the 4000 x 3000 picture in turn: polygons of three to ten points, rectangles
// and circles, each within a square of twice the spread.
std::vector<std::optional<ShapeGeometry>> randomAreas(int count, int spread)
{
    std::mt19937 random(7);
    const auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<std::optional<ShapeGeometry>> shapes;
    shapes.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int x = number(0, width);
        const int y = number(0, height);
        const auto near = [&] { return OutlinePoint{x + number(-spread, spread), y + number(-spread, spread)}; };
        ShapeGeometry shape;
        switch (i % 3) {
        case 0:
            shape.kind = ShapeKind::Poly;
            for (int k = number(3, 10); k > 0; --k)
                shape.points.push_back(near());
            break;
        case 1:
            shape.kind = ShapeKind::Rect;
            shape.points = {near(), near()};
            break;
        default:
            shape.kind = ShapeKind::Circ;
            shape.points = {{x, y}};
            shape.radius = number(spread / 20, spread);
            break;
        }
        shapes.push_back(shape);
    }
    return shapes;
}

// A pointer wandering over the whole picture in quarter pixels, as at 400 %.
std::vector<std::pair<double, double>> pointerPath()
{
    std::vector<std::pair<double, double>> path;
    for (int step = 0; step < 100000; ++step) {
        const double t = step * 0.0005;
        path.emplace_back(std::round(4 * (width / 2 + width / 2.2 * std::sin(1.3 * t))) / 4,
                          std::round(4 * (height / 2 + height / 2.2 * std::sin(2.1 * t + 1))) / 4);
    }
    return path;
}

// One pointer move's snap among so many areas of the spread, at 400 % (6 screen pixels reach
// 1.5 picture pixels); snapped counts the share of moves that found a target. 1,000 areas of
// up to 200 x 200 cover the picture about as 100,000 of up to 20 x 20 do; 100,000 of up to
// 200 x 200 lie some thirty deep.
void BM_SnapQuery(benchmark::State& state)
{
    const AreaSnapIndex index(randomAreas(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    const std::vector<std::pair<double, double>> path = pointerPath();
    std::size_t step = 0;
    double snapped = 0;
    for (auto _ : state) {
        const auto [x, y] = path[step++ % path.size()];
        const std::optional<SnapTarget> target = index.snap(x, y, 1.5);
        snapped += target.has_value();
        benchmark::DoNotOptimize(target);
    }
    state.counters["snapped"] = snapped / double(state.iterations());
}
BENCHMARK(BM_SnapQuery)->Args({1000, 100})->Args({100000, 10})->Args({100000, 100})->Unit(benchmark::kMicrosecond);

// Filing every vertex and edge of so many areas, as after each change to the map.
void BM_SnapIndexBuild(benchmark::State& state)
{
    const std::vector<std::optional<ShapeGeometry>> shapes = randomAreas(static_cast<int>(state.range(0)), 100);
    for (auto _ : state) {
        AreaSnapIndex index(shapes);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_SnapIndexBuild)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
