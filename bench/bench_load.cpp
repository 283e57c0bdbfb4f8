#include "bench/bench_support.h"
#include "editor/picture_control.h"

#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {

constexpr int pictureWidth = 4000;
constexpr int pictureHeight = 3000;

const QString& benchJpeg()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath("photo.jpg");
        benchPicture(pictureWidth, pictureHeight).save(file, "JPG", 90);
        return file;
    }();
    return path;
}

void answerFileDialog(const QString& path)
{
    QTimer::singleShot(0, [path] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
}

void BM_LoadJpeg(benchmark::State& state)
{
    const QString path = benchJpeg();
    BenchProgram program;
    TForm1& form = *program.form;
    for (auto _ : state) {
        answerFileDialog(path);
        form.btloadClick();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(form.pic->bitmap().image().constBits());
    }
    if (form.imageCopy->size() != QSize(pictureWidth, pictureHeight))
        state.SkipWithError("the picture did not load");
}
BENCHMARK(BM_LoadJpeg)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DecodeJpegReference(benchmark::State& state)
{
    const QByteArray path = benchJpeg().toLocal8Bit();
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

// From a pointer move in move mode to the repainted display, with 200 shapes on the picture;
// the counter median_ms is the median over the moves.
void BM_MoveDrag(benchmark::State& state)
{
    BenchProgram program;
    TForm1& form = *program.form;
    answerFileDialog(benchJpeg());
    form.btloadClick();
    addBenchShapes(form, 200, pictureWidth, pictureHeight);
    form.obj->setCurrentRow(100);
    QTest::mouseClick(form.btmove, Qt::LeftButton);
    QTest::mousePress(form.pic, Qt::LeftButton, {}, QPoint(100, 100));
    int step = 0;
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseMove(form.pic, QPoint(100 + (++step % 50), 100));
        form.pic->repaint();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    QTest::mouseRelease(form.pic, Qt::LeftButton, {}, QPoint(100, 100));
    std::nth_element(milliseconds.begin(), milliseconds.begin() + milliseconds.size() / 2, milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
}
BENCHMARK(BM_MoveDrag)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
