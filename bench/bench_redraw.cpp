#include "app/main_window/main_window_probe.h"
#include "bench/bench_support.h"
#include "output/map_check.h"

#include <QListWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

constexpr int pictureWidth = 4000;
constexpr int pictureHeight = 3000;

// Whole redraws of the picture with the shapes, one of them selected, as a zoom or a resize
// makes them. The counter select_ms is the selection of another shape, whose redraw draws
// every outline anew.
void timeRedraws(benchmark::State& state, const QString& picture, const std::function<void(TForm1&)>& addShapes,
                 int selected)
{
    BenchProgram program;
    TForm1& form = *program.form;
    loadBenchPicture(form, picture);
    addShapes(form);
    form.obj->setCurrentRow(selected);
    form.RedrawAreas(0, 0);
    for (auto _ : state)
        form.RedrawAreas(0, 0);
    const auto start = std::chrono::steady_clock::now();
    form.obj->setCurrentRow(selected + 1);
    state.counters["select_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_Redraw(benchmark::State& state)
{
    timeRedraws(state, benchJpeg(pictureWidth, pictureHeight),
                [](TForm1& form) { addBenchShapes(form, 1000, pictureWidth, pictureHeight); }, 500);
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The world map: 250 polygons of 2,000 points on 4000 x 2000.
void BM_RedrawWorld(benchmark::State& state)
{
    timeRedraws(state, benchJpeg(worldWidth, worldHeight), addWorldShapes, worldPolygons / 2);
}
BENCHMARK(BM_RedrawWorld)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// A generated map of 100,000 small rectangles on 4000 x 3000.
void BM_Redraw100k(benchmark::State& state)
{
    timeRedraws(state, benchJpeg(pictureWidth, pictureHeight), [](TForm1& form) { addGridRectangles(form, 100000); },
                50000);
}
BENCHMARK(BM_Redraw100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The map check over the same areas, which overlap and cover one another now and then.
void BM_CheckMap(benchmark::State& state)
{
    BenchProgram program;
    TForm1& form = *program.form;
    addBenchShapes(form, 1000, pictureWidth, pictureHeight);
    const MainWindowProbe probe(form);
    for (auto _ : state)
        benchmark::DoNotOptimize(checkMap(probe.entries(), probe.lines(), pictureWidth, pictureHeight));
}
BENCHMARK(BM_CheckMap)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainCopyWorld)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
