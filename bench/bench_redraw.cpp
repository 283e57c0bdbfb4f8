#include "app/main_window/main_window_probe.h"
#include "bench/bench_support.h"
#include "editor/picture_view.h"
#include "output/map_check.h"
#include "toolkit/row_list.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>

namespace {

constexpr int pictureWidth = 4000;
constexpr int pictureHeight = 3000;

double millisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Whole redraws of the picture with the shapes, one of them selected, up to the repainted
// display, as a resize makes them. The counter select_ms is the selection of another shape and
// the redraw after it; restyle_ms a change of the pen's style, as the Options dialog's OK makes
// it, which draws every outline anew.
void timeRedraws(benchmark::State& state, const QString& picture, const std::function<void(TForm1&)>& addShapes,
                 int selected)
{
    BenchProgram program;
    TForm1& form = *program.form;
    loadBenchPicture(form, picture);
    addShapes(form);
    form.obj->setCurrentRow(selected);
    form.RedrawAreas(0, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    for (auto _ : state) {
        form.RedrawAreas(0, 0);
        form.pic->update();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    state.counters["select_ms"] = millisecondsOf([&] {
        form.obj->setCurrentRow(selected + 1);
        form.RedrawAreas(0, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    });
    const Qt::PenStyle style = form.pic->penStyle();
    state.counters["restyle_ms"] = millisecondsOf([&] {
        form.pic->setPen(form.pic->penColour(), style == Qt::DashLine ? Qt::SolidLine : Qt::DashLine);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    });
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

// Open Map of a generated map of that many rectangles over the 4000 x 3000 picture, up to the
// lists and the picture repainted; the time should grow with the count, no faster.
void BM_OpenMap(benchmark::State& state)
{
    BenchProgram program;
    TForm1& form = *program.form;
    loadBenchPicture(form, benchJpeg(pictureWidth, pictureHeight));
    const QString map = writeBenchMap(gridRectangleRecords(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        openBenchMapFile(form, map);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    if (form.obj->count() != state.range(0))
        state.SkipWithError("the map did not open");
}
BENCHMARK(BM_OpenMap)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The memory the program holds at most with the map of 100,000 rectangles open on the
// 4000 x 3000 picture, beyond the empty window's (in MB), beside the map file's size and the
// picture's pixels. VmHWM is the process's, so run this benchmark alone:
//   bench_redraw --benchmark_filter=BM_Memory100k
void BM_Memory100k(benchmark::State& state)
{
    for (auto _ : state) {
        BenchProgram program;
        TForm1& form = *program.form;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        const double empty = statusMegabytes("VmHWM");
        const std::string records = gridRectangleRecords(100000);
        const QString map = writeBenchMap(records);
        const double fileMB = static_cast<double>(records.size()) / (1 << 20);
        const double before = statusMegabytes("VmHWM");
        loadBenchPicture(form, benchJpeg(pictureWidth, pictureHeight));
        openBenchMapFile(form, map);
        form.obj->setCurrentRow(50000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        state.counters["held_MB"] = statusMegabytes("VmHWM") - std::max(empty, before);
        state.counters["file_MB"] = fileMB;
        state.counters["pixels_MB"] = pictureWidth * pictureHeight * 4.0 / (1 << 20);
    }
}
BENCHMARK(BM_Memory100k)->Unit(benchmark::kMillisecond)->Iterations(1);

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
