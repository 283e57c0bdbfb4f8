#include "bench/bench_support.h"
#include "editor/region_trace.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int width = 4000;
constexpr int height = 3000;
const QPoint middle(width / 2, height / 2);

// Each channel moved by a little noise, as a photograph's grain.
QRgb grainy(int red, int green, int blue, std::mt19937& random)
{
    std::uniform_int_distribution<int> grain(-6, 6);
    return qRgb(red + grain(random), green + grain(random), blue + grain(random));
}

// Smooth gradients with grain, and in the middle a wavy blob of about 1,000,000 pixels of one
// colour with the same grain, far from the gradients' colours around it.
const QImage& photoWithBlob()
{
    static const QImage picture = [] {
        QImage made(width, height, QImage::Format_RGB32);
        std::mt19937 random(5);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(made.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const double dx = x - middle.x();
                const double dy = y - middle.y();
                const double angle = std::atan2(dy, dx);
                const double edge = 564 + 25 * std::sin(5 * angle) + 10 * std::sin(11 * angle + 1);
                if (dx * dx + dy * dy < edge * edge)
                    row[x] = grainy(230, 40, 200, random);
                else
                    row[x] = grainy(20 + x * 200 / width, 20 + y * 200 / height,
                                    static_cast<int>(110 + 60 * std::sin(x / 300.0 + y / 500.0)), random);
            }
        }
        return made;
    }();
    return picture;
}

// One colour with grain all over: every pixel joins the region.
const QImage& grainyPlain()
{
    static const QImage picture = [] {
        QImage made(width, height, QImage::Format_RGB32);
        std::mt19937 random(6);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(made.scanLine(y));
            for (int x = 0; x < width; ++x)
                row[x] = grainy(90, 120, 150, random);
        }
        return made;
    }();
    return picture;
}

// By the shoelace formula: the region's size in pixels, near enough, to show what was traced.
double polygonArea(const std::vector<OutlinePoint>& points)
{
    double twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const OutlinePoint& a = points[i];
        const OutlinePoint& b = points[(i + 1) % points.size()];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return std::abs(twice) / 2;
}

void timeTrace(benchmark::State& state, const QImage& picture)
{
    TracedPolygon traced;
    for (auto _ : state) {
        traced = traceRegion(picture, middle);
        benchmark::DoNotOptimize(traced.points.data());
    }
    if (traced.points.size() < 3)
        state.SkipWithError("no polygon traced");
    state.counters["points"] = static_cast<double>(traced.points.size());
    state.counters["area"] = polygonArea(traced.points);
}

// Tracing the blob on the 4000 x 3000 photograph: it should cost no more than three plain
// copies of the picture's pixels.
void BM_TraceRegion(benchmark::State& state)
{
    timeTrace(state, photoWithBlob());
}
BENCHMARK(BM_TraceRegion)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Tracing a region of all 12,000,000 pixels: no more than six plain copies.
void BM_TraceWholePicture(benchmark::State& state)
{
    timeTrace(state, grainyPlain());
}
BENCHMARK(BM_TraceWholePicture)->Unit(benchmark::kMillisecond)->Repetitions(5);

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
