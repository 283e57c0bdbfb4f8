#include "app/main_window/main_window_probe.h"
#include "bench/bench_support.h"
#include "output/map_check.h"

#include <QListWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int pictureWidth = 4000;
constexpr int pictureHeight = 3000;

void BM_Redraw(benchmark::State& state)
{
    BenchProgram program;
    TForm1& form = *program.form;
    loadBenchPicture(form, benchJpeg(pictureWidth, pictureHeight));
    addBenchShapes(form, 1000, pictureWidth, pictureHeight);
    form.obj->setCurrentRow(500);
    form.RedrawAreas(0, 0);
    for (auto _ : state)
        form.RedrawAreas(0, 0);
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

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

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
