/*
 * Sets up what the benchmarks measure: a shown main window, a generated picture, and maps of
 * polygons, rectangles and circles. Shapes are not put into the form directly: they are built as
 * text records, written to a map file and opened through the form's own open command, whose file
 * dialog is answered by a timer queued beforehand. Fixed seeds repeat the same shapes from run to
 * run. runBenchmarks creates the application object that the windows and timers need, so the
 * benchmarks run inside it.
 */
#include "bench/bench_support.h"

#include "editor/area_line.h"
#include "toolkit/application.h"
#include "toolkit/byte_path.h"
#include "toolkit/file_io.h"
#include "toolkit/text_rules.h"

#include <QApplication>
#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

BenchProgram::BenchProgram()
    : windows(std::make_unique<ProgramWindows>(ProgramPlaces{QDir::tempPath() + "/", QDir::tempPath() + "/zvmap.htm", "http://home.test", "http://127.0.0.1:9", QDir::tempPath(), "true"})),
      form(windows->Form1.get())
{
    form->show();
    if (!QTest::qWaitFor([this] { return !form->Timer1->isActive(); }, 2000))
        qFatal("the main window did not start");
}

BenchProgram::~BenchProgram() = default;

QImage benchPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
    }
    return picture;
}

QString benchJpeg(int width, int height)
{
    // The folder lives until the process ends and a file is named by its size, so each size is
    // drawn and encoded once however many benchmarks ask for it.
    static QTemporaryDir folder;
    const QString file = folder.filePath(QString("photo-%1x%2.jpg").arg(width).arg(height));
    if (!QFile::exists(file))
        benchPicture(width, height).save(file, "JPG", 90);
    return file;
}

namespace {

// Answers the file dialog that the next step opens with the path.
void chooseInNextFileDialog(const QString& path)
{
    // A modal dialog blocks its caller, so the answer is queued first and runs inside the dialog's
    // own event loop. No events may be handled in between, or the timer fires with no dialog to
    // find and does nothing.
    QTimer::singleShot(0, [path] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
}

} // namespace

void loadBenchPicture(TForm1& form, const QString& path)
{
    chooseInNextFileDialog(path);
    form.btloadClick();
}

void importBenchPage(TForm1& form, const QString& path)
{
    chooseInNextFileDialog(path);
    // The summary box comes at the end, after the file dialog: looked for until it shows.
    auto* poll = new QTimer(&form);
    // The file dialog fails the cast, so the timer keeps polling past it; deleting itself after
    // the first box stops it from accepting later ones.
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->accept();
            poll->deleteLater();
        }
    });
    poll->start(20);
    form.ImportHtmlMap1->trigger();
}

void cancelNextDialog()
{
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
}

void addBenchShapes(TForm1& form, int count, int width, int height, double scale)
{
    // Scaling happens after the random draws, so every scale gets the same shapes; the cast cuts
    // fractions, 3999 at 0.1 giving 399.
    const auto scaled = [scale](int v) { return intToStr(static_cast<int>(v * scale)); };
    std::mt19937 random(7);
    // Corners stay 200 short of the far edges, so a shape reaching 200 further still fits: at
    // width 4000, x is at most 3800. Width and height must be at least 200.
    std::uniform_int_distribution<int> left(0, width - 200);
    std::uniform_int_distribution<int> top(0, height - 200);
    std::uniform_int_distribution<int> within(0, 200);
    std::string records;
    for (int i = 0; i < count; ++i) {
        const int x = left(random);
        const int y = top(random);
        std::string coords;
        const char* shape = "poly";
        const char* entry = "POLY ";
        // The kind follows from the index, so area 99 is a polygon and area 100 a rectangle;
        // BM_HandleDrag relies on 99 being a polygon.
        switch (i % 3) {
        case 0:
            for (int k = 0; k < 10; ++k)
                coords += (k ? "," : "") + scaled(x + within(random)) + "," + scaled(y + within(random));
            break;
        case 1:
            shape = "rect";
            entry = "RECT ";
            coords = scaled(x) + "," + scaled(y) + "," + scaled(x + within(random)) + "," + scaled(y + within(random));
            break;
        default:
            shape = "circ";
            entry = "CIRC ";
            coords = scaled(x + 100) + "," + scaled(y + 100) + "," + scaled(within(random) / 2);
            break;
        }
        records += benchRecord(entry, i, shape, coords);
    }
    openBenchMap(form, records);
}

std::string benchRecord(const char* entry, int i, const char* shape, const std::string& coords)
{
    return entry + std::string("area ") + intToStr(i) + ";!;"
        + buildAreaLine(shape, coords, "http://example.test/" + intToStr(i), "_SELF") + "\r\n";
}

QString writeBenchMap(const std::string& records)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath("shapes.map");
    replaceFile(bytePathOf(path), records);
    return path;
}

void openBenchMapFile(TForm1& form, const QString& path)
{
    chooseInNextFileDialog(path);
    form.OpenMap1Click();
}

void openBenchMap(TForm1& form, const std::string& records)
{
    openBenchMapFile(form, writeBenchMap(records));
}

void addWorldShapes(TForm1& form)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> jitter(-6, 6);
    std::string records;
    for (int i = 0; i < worldPolygons; ++i) {
        // Cells of 160 x 200 in rows of 25; each polygon a ragged ring around its cell's centre.
        const double cx = 80 + 160 * (i % 25);
        // Integer division picks the row: polygon 26 is in column 1 of row 1, counted from 0, with
        // its centre at 240, 300.
        const double cy = 100 + 200 * (i / 25);
        std::string coords;
        for (int k = 0; k < worldPolygonPoints; ++k) {
            const double angle = 2 * 3.14159265358979 * k / worldPolygonPoints;
            const double radius = 60 + 15 * std::sin(7 * angle) + jitter(random);
            coords += (k ? "," : "") + intToStr(std::lround(cx + radius * std::cos(angle))) + ","
                + intToStr(std::lround(cy + radius * std::sin(angle)));
        }
        records += benchRecord("POLY ", i, "poly", coords);
    }
    openBenchMap(form, records);
}

std::string gridRectangleRecords(int count)
{
    std::string records;
    for (int i = 0; i < count; ++i) {
        // 400 rectangles of 8 x 10 fill a row 4000 wide, with 2 pixels between neighbours: index
        // 401 becomes 10,12,18,22. 100,000 of them take 250 rows, which is 3000 high.
        const int x = 10 * (i % 400);
        const int y = 12 * (i / 400);
        records += benchRecord("RECT ", i, "rect", intToStr(x) + "," + intToStr(y) + "," + intToStr(x + 8) + "," + intToStr(y + 10));
    }
    return records;
}

void addGridRectangles(TForm1& form, int count)
{
    openBenchMap(form, gridRectangleRecords(count));
}

double statusMegabytes(const QByteArray& field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The field is given without its colon. A line of 204800 kB gives 200, and a result of 0 can
    // mean that the file or the field was not there.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ":"))
            return line.mid(field.size() + 1).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

namespace {

void copyPixels(benchmark::State& state, int width, int height)
{
    const QImage picture = benchPicture(width, height);
    // Filling with 1 writes to the whole buffer before the timing starts, so first-touch page
    // faults stay out of it.
    std::vector<unsigned char> target(static_cast<std::size_t>(picture.sizeInBytes()), 1);
    for (auto _ : state) {
        std::memcpy(target.data(), picture.constBits(), target.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

void BM_PlainCopy(benchmark::State& state)
{
    copyPixels(state, 4000, 3000);
}

void BM_PlainCopyWorld(benchmark::State& state)
{
    copyPixels(state, worldWidth, worldHeight);
}

int runBenchmarks(int argc, char** argv)
{
    // Qt reads the platform when the application object is made, so this must come first; it
    // replaces a value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
