#include "bench/bench_support.h"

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

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
