/*
 * Measures how long the main window takes to load a picture as JPEG, PNG, WebP, AVIF and SVG, and
 * how much memory it holds with a JPEG loaded. The test pictures come from fixed seeds;
 * pictureFile makes each on first use, before the timed loop starts, and later benchmarks find it
 * on disk. The load benchmarks share loadRepeatedly, while the Reference ones decode the same
 * kinds of file with the bare library, so that the difference shows what the program adds to the
 * decoding.
 */
#include "app/main_window/main_window_probe.h"
#include "bench/bench_support.h"
#include "editor/picture_view.h"
#include "tests/editor/pictures/sample_images.h"
#include "toolkit/row_list.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string_view>

#include <avif/avif.h>
#include <jpeglib.h>

namespace {

// 4000 by 3000 is 12 million pixels, or 48 million bytes at four bytes a pixel.
constexpr int pictureWidth = 4000;
constexpr int pictureHeight = 3000;
// A drawing is a page within the metafile limit: 4.3 million pixels.
constexpr int drawingWidth = 2400;
constexpr int drawingHeight = 1800;

// A picture like a photograph: smooth shading under a fine grain, which PNG cannot squeeze away.
QImage photoLikePicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // A fixed seed gives the same grain in every run, so file sizes and times can be compared
    // between runs.
    std::minstd_rand grain(7);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // From -8 to 8, and the same for all three channels, so the grain changes brightness
            // rather than hue.
            const int noise = static_cast<int>(grain() % 17) - 8;
            // qRgb keeps the low eight bits of a channel, so without the clamp -3 would turn into
            // 253, a bright speck in a dark corner.
            const auto channel = [noise](int value) { return std::clamp(value + noise, 0, 255); };
            // Red grows to the right, green downwards and blue along the diagonal. In the middle,
            // at x 2000 and y 1500 of 4000 by 3000, the values before the grain are 127, 127 and
            // 128 + 12 = 140.
            row[x] = qRgb(channel(x * 255 / width), channel(y * 255 / height), channel(128 + (x - y) * 100 / width));
        }
    }
    return picture;
}

// A drawing of two thousand shapes, filled, outlined and see-through.
std::string drawing()
{
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(drawingWidth)
        + "\" height=\"" + std::to_string(drawingHeight) + "\">";
    // Seeded too, so that each run draws the same shapes in the same places.
    std::minstd_rand place(11);
    for (int i = 0; i < 2000; ++i) {
        const int x = static_cast<int>(place() % drawingWidth);
        const int y = static_cast<int>(place() % drawingHeight);
        // Varies the colour from shape to shape: shape 100 gets rgb(100,188,90), as 700 % 256 is
        // 188.
        const std::string colour = "rgb(" + std::to_string(i % 256) + "," + std::to_string(i * 7 % 256) + ",90)";
        // Odd shapes are circles and even ones rectangles, a thousand of each. Those near an edge
        // reach beyond the page and are clipped there.
        svg += i % 2 ? "<circle cx=\"" + std::to_string(x) + "\" cy=\"" + std::to_string(y) + "\" r=\"60\""
                     : "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"120\" height=\"80\"";
        svg += " fill=\"" + colour + "\" fill-opacity=\"0.6\" stroke=\"black\"/>";
    }
    return svg + "</svg>";
}

void writeFile(const QString& path, const std::string& bytes)
{
    QFile out(path);
    // A short write counts as a failure as well, since a cut file would spoil the measurements;
    // qFatal ends the program.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        qFatal("cannot write %s", qPrintable(path));
}

// The bench's picture as a file of the type, made once, in a folder kept to the end.
QString pictureFile(const char* extension)
{
    static QTemporaryDir folder;
    const QString file = folder.filePath(QString("picture.") + extension);
    // Lets a load benchmark, its yardstick and their repetitions share one file, so that the
    // picture is encoded once.
    if (QFile::exists(file))
        return file;
    const std::string_view type(extension);
    // The drawing is text and is written as it is; the other types are encoded from the
    // photograph.
    if (type == "svg") {
        writeFile(file, drawing());
        return file;
    }
    const QImage photo = photoLikePicture(pictureWidth, pictureHeight);
    // AVIF is encoded by the tests' helper, the rest by Qt, which takes the extension as the name
    // of the format.
    if (type == "avif")
        writeFile(file, avifOf({photo}, false));
    else if (!photo.save(file, extension, 90))
        qFatal("cannot write the picture");
    return file;
}

// Load Image of the file, to the picture shown, again and again.
void loadRepeatedly(benchmark::State& state, const QString& path, QSize size)
{
    // One window serves all the iterations, so after the first one each load replaces a picture
    // already shown.
    BenchProgram program;
    TForm1& form = *program.form;
    const MainWindowProbe probe(form);
    for (auto _ : state) {
        // The key identifies the image's contents, so a changed key afterwards proves that a new
        // picture came in; 0 stands for none loaded yet.
        const qint64 before = probe.imageCopy() ? probe.imageCopy()->cacheKey() : 0;
        loadBenchPicture(form, path);
        // Runs the events the load has queued, so that their time counts as part of the load.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(form.pic->picture()->constBits());
        if (!probe.imageCopy() || probe.imageCopy()->cacheKey() == before || probe.imageCopy()->size() != size)
            state.SkipWithError("the picture did not load");
    }
    state.counters["file_MB"] = QFileInfo(path).size() / 1048576.0;
}

void BM_LoadJpeg(benchmark::State& state)
{
    loadRepeatedly(state, benchJpeg(pictureWidth, pictureHeight), {pictureWidth, pictureHeight});
}

void BM_LoadPng(benchmark::State& state)
{
    loadRepeatedly(state, pictureFile("png"), {pictureWidth, pictureHeight});
}

void BM_LoadWebp(benchmark::State& state)
{
    loadRepeatedly(state, pictureFile("webp"), {pictureWidth, pictureHeight});
}

void BM_LoadAvif(benchmark::State& state)
{
    loadRepeatedly(state, pictureFile("avif"), {pictureWidth, pictureHeight});
}

void BM_LoadSvg(benchmark::State& state)
{
    // The drawing has its own, smaller size, so its time is not for the same number of pixels as
    // the others.
    loadRepeatedly(state, pictureFile("svg"), {drawingWidth, drawingHeight});
}

// Five repetitions of five loads each, reported as mean, median and spread instead of single runs.
// Each repetition calls the function again and so starts with a new window.
BENCHMARK(BM_LoadJpeg)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadPng)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadWebp)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadAvif)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadSvg)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

// The program's memory with the JPEG loaded, and loaded again over itself: run it on its own
// (--benchmark_filter=Memory), since the highest mark counts everything the process did before.
void BM_MemoryWithJpegLoaded(benchmark::State& state)
{
    const QString path = benchJpeg(pictureWidth, pictureHeight);
    // Read after the file is made, so that making it is not counted as the window's or the
    // picture's memory.
    const double before = statusMegabytes("VmRSS");
    for (auto _ : state) {
        BenchProgram program;
        // The window without a picture: VmRSS_MB less this is what the loaded picture adds.
        state.counters["windows_VmRSS_MB"] = statusMegabytes("VmRSS");
        loadBenchPicture(*program.form, path);
        QCoreApplication::processEvents();
        // VmHWM is the peak of resident memory and does not fall when memory is freed, so it must
        // be read before the second load.
        state.counters["VmHWM_MB"] = statusMegabytes("VmHWM");
        state.counters["VmRSS_MB"] = statusMegabytes("VmRSS");
        loadBenchPicture(*program.form, path);
        QCoreApplication::processEvents();
        // A rise over VmHWM_MB shows that loading over a picture needs more at its height than the
        // first load did.
        state.counters["reloaded_VmHWM_MB"] = statusMegabytes("VmHWM");
    }
    state.counters["RSS_before_MB"] = before;
    state.counters["file_MB"] = QFileInfo(path).size() / 1048576.0;
}
// A single iteration, as a second one would start from the peak left by the first.
BENCHMARK(BM_MemoryWithJpegLoaded)->Iterations(1);

// The same with a map of 201 areas opened over the picture and one of them selected, as the
// command line opens a picture and a map: the picture's pixels are held once, not copied to
// show the outlines over them. Run alone, as above.
void BM_MemoryWithAreas(benchmark::State& state)
{
    const QString path = benchJpeg(pictureWidth, pictureHeight);
    for (auto _ : state) {
        BenchProgram program;
        loadBenchPicture(*program.form, path);
        addBenchShapes(*program.form, 201, pictureWidth, pictureHeight);
        program.form->obj->setCurrentRow(100);
        // Handles the events queued by the load and the selection before memory is read, so that
        // the figures include them.
        QCoreApplication::processEvents();
        state.counters["VmHWM_MB"] = statusMegabytes("VmHWM");
        state.counters["VmRSS_MB"] = statusMegabytes("VmRSS");
    }
}
BENCHMARK(BM_MemoryWithAreas)->Iterations(1);

// The yardstick for BM_LoadJpeg: libjpeg alone, from opening the file to the finished pixels.
void BM_DecodeJpegReference(benchmark::State& state)
{
    const QByteArray path = benchJpeg(pictureWidth, pictureHeight).toLocal8Bit();
    for (auto _ : state) {
        FILE* file = std::fopen(path.constData(), "rb");
        jpeg_decompress_struct decoder{};
        jpeg_error_mgr errors{};
        // Must be in place before the decoder is created, as that call may already report errors.
        // The standard handler ends the program on a fatal one.
        decoder.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&decoder);
        jpeg_stdio_src(&decoder, file);
        jpeg_read_header(&decoder, TRUE);
        // Four bytes a pixel in the order Format_RGB32 has on a little-endian machine, so rows are
        // decoded straight into the image. It is set after the header is read, because reading it
        // puts the defaults in place.
        decoder.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&decoder);
        QImage pixels(static_cast<int>(decoder.output_width), static_cast<int>(decoder.output_height),
                      QImage::Format_RGB32);
        // jpeg_read_scanlines moves output_scanline on, which both picks the next row and ends the
        // loop.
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

// Qt's reader decoding the file alone: the yardstick of a load through it.
void decodeWithQt(benchmark::State& state, const char* extension)
{
    const QString path = pictureFile(extension);
    for (auto _ : state) {
        // A new reader for each iteration, so that opening the file and recognising its format are
        // timed every time.
        QImageReader reader(path);
        const QImage image = reader.read();
        if (image.isNull())
            state.SkipWithError("Qt could not read the picture");
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_DecodePngReference(benchmark::State& state)
{
    decodeWithQt(state, "png");
}
BENCHMARK(BM_DecodePngReference)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DecodeWebpReference(benchmark::State& state)
{
    decodeWithQt(state, "webp");
}
BENCHMARK(BM_DecodeWebpReference)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

// libavif decoding the file alone into 8-bit pixels.
void BM_DecodeAvifReference(benchmark::State& state)
{
    const QByteArray path = pictureFile("avif").toLocal8Bit();
    for (auto _ : state) {
        avifDecoder* decoder = avifDecoderCreate();
        // Lets libavif use as many threads as the machine runs at once.
        decoder->maxThreads = QThread::idealThreadCount();
        avifImage* image = avifImageCreateEmpty();
        if (avifDecoderReadFile(decoder, image, path.constData()) != AVIF_RESULT_OK)
            state.SkipWithError("libavif could not read the picture");
        QImage pixels(static_cast<int>(image->width), static_cast<int>(image->height), QImage::Format_RGB32);
        avifRGBImage rgb;
        // Takes the size from the decoded image, so it has to follow the reading and come before
        // the settings below, which replace its defaults.
        avifRGBImageSetDefaults(&rgb, image);
        rgb.format = AVIF_RGB_FORMAT_BGRA;
        rgb.depth = 8;
        rgb.pixels = pixels.bits();
        // Rows of a QImage may be padded, so the distance between them comes from the image rather
        // than from its width.
        rgb.rowBytes = static_cast<uint32_t>(pixels.bytesPerLine());
        avifImageYUVToRGB(image, &rgb);
        // The decoded planes are needed until the conversion to RGB is done; the pixels then live
        // in the QImage.
        avifImageDestroy(image);
        avifDecoderDestroy(decoder);
        benchmark::DoNotOptimize(pixels.constBits());
    }
}
BENCHMARK(BM_DecodeAvifReference)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
