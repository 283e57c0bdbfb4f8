#include "app/main_window/main_window_probe.h"
#include "bench/bench_support.h"
#include "editor/picture_control.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <jpeglib.h>

namespace {

constexpr int pictureWidth = 4000;
constexpr int pictureHeight = 3000;

void BM_LoadJpeg(benchmark::State& state)
{
    const QString path = benchJpeg(pictureWidth, pictureHeight);
    BenchProgram program;
    TForm1& form = *program.form;
    for (auto _ : state) {
        loadBenchPicture(form, path);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(form.pic->bitmap().image().constBits());
    }
    if (MainWindowProbe(form).imageCopy()->size() != QSize(pictureWidth, pictureHeight))
        state.SkipWithError("the picture did not load");
}
BENCHMARK(BM_LoadJpeg)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

// Resident memory at its highest (VmHWM) and now (VmRSS), in MB, in /proc/self/status.
double statusMegabytes(const QByteArray& field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ":"))
            return line.mid(field.size() + 1).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

// The program's memory with the JPEG loaded, and loaded again over itself: run it on its own
// (--benchmark_filter=Memory), since the highest mark counts everything the process did before.
void BM_MemoryWithJpegLoaded(benchmark::State& state)
{
    const QString path = benchJpeg(pictureWidth, pictureHeight);
    const double before = statusMegabytes("VmRSS");
    for (auto _ : state) {
        BenchProgram program;
        state.counters["windows_VmRSS_MB"] = statusMegabytes("VmRSS");
        loadBenchPicture(*program.form, path);
        QCoreApplication::processEvents();
        state.counters["VmHWM_MB"] = statusMegabytes("VmHWM");
        state.counters["VmRSS_MB"] = statusMegabytes("VmRSS");
        loadBenchPicture(*program.form, path);
        QCoreApplication::processEvents();
        state.counters["reloaded_VmHWM_MB"] = statusMegabytes("VmHWM");
    }
    state.counters["RSS_before_MB"] = before;
    state.counters["file_MB"] = QFileInfo(path).size() / 1048576.0;
}
BENCHMARK(BM_MemoryWithJpegLoaded)->Iterations(1);

void BM_DecodeJpegReference(benchmark::State& state)
{
    const QByteArray path = benchJpeg(pictureWidth, pictureHeight).toLocal8Bit();
    for (auto _ : state) {
        FILE* file = std::fopen(path.constData(), "rb");
        jpeg_decompress_struct decoder{};
        jpeg_error_mgr errors{};
        decoder.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&decoder);
        jpeg_stdio_src(&decoder, file);
        jpeg_read_header(&decoder, TRUE);
        decoder.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&decoder);
        QImage pixels(static_cast<int>(decoder.output_width), static_cast<int>(decoder.output_height),
                      QImage::Format_RGB32);
        while (decoder.output_scanline < decoder.output_height) {
            JSAMPROW row = pixels.scanLine(static_cast<int>(decoder.output_scanline));
            jpeg_read_scanlines(&decoder, &row, 1);
        }
        jpeg_finish_decompress(&decoder);
        jpeg_destroy_decompress(&decoder);
        std::fclose(file);
        benchmark::DoNotOptimize(pixels.constBits());
    }
}
BENCHMARK(BM_DecodeJpegReference)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
