#include "app/options_dialog.h"
#include "bench/bench_support.h"

#include <QComboBox>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int pictureWidth = 4000;
constexpr int pictureHeight = 3000;

void BM_Redraw(benchmark::State& state)
{
    BenchProgram program;
    TForm1& form = *program.form;
    form.imageCopy = benchPicture(pictureWidth, pictureHeight);
    addBenchShapes(form, 1000, pictureWidth, pictureHeight);
    form.obj->setCurrentRow(500);
    program.windows->foptions->ls->setCurrentIndex(2);
    form.RedrawAreas(0, 0);
    for (auto _ : state)
        form.RedrawAreas(0, 0);
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_PlainCopy(benchmark::State& state)
{
    const QImage picture = benchPicture(pictureWidth, pictureHeight);
    std::vector<unsigned char> target(static_cast<std::size_t>(picture.sizeInBytes()), 1);
    for (auto _ : state) {
        std::memcpy(target.data(), picture.constBits(), target.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
