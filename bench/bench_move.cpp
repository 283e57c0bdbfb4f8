#include "app/main_window/main_window_probe.h"
#include "bench/bench_support.h"
#include "editor/picture_view.h"
#include "editor/shape_geometry.h"
#include "toolkit/row_list.h"

#include <QAction>
#include <QLabel>
#include <QScrollArea>
#include <QWheelEvent>
#include <QCoreApplication>
#include <QTest>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

namespace {

// Moves the pressed pointer along a row from the point, once per iteration, and times each move
// up to the repainted display, in milliseconds.
std::vector<double> timeDragSteps(benchmark::State& state, TForm1& form, QPoint from)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    int step = 0;
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseMove(form.pic, from + QPoint(++step % 50, 0));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return milliseconds;
}

double medianOf(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The selected polygon's vertex dragged by its handle, each step timed; the drag must reshape.
void timeVertexDrag(benchmark::State& state, TForm1& form, QPoint vertex)
{
    QTest::mousePress(form.pic, Qt::LeftButton, {}, vertex);
    const std::vector<double> milliseconds = timeDragSteps(state, form, vertex);
    QTest::mouseMove(form.pic, vertex + QPoint(7, 3));
    QTest::mouseRelease(form.pic, Qt::LeftButton, {}, vertex + QPoint(7, 3));
    if (form.Undo1->text() != "&Undo Reshape")
        state.SkipWithError("the drag reshaped nothing");
    state.counters["median_ms"] = medianOf(milliseconds);
}

// A picture as wide as the argument with 200 shapes scaled into it from 4000 x 3000.
void loadScaledShapes(TForm1& form, int width)
{
    loadBenchPicture(form, benchJpeg(width, width * 3 / 4));
    addBenchShapes(form, 200, 4000, 3000, width / 4000.0);
}

// The 4000 x 3000 picture with so many shapes over it, the one given selected.
void showShapesSelected(TForm1& form, int shapes, int selected)
{
    loadBenchPicture(form, benchJpeg(4000, 3000));
    addBenchShapes(form, shapes, 4000, 3000);
    form.obj->setCurrentRow(selected);
}

// From a pointer move in move mode to the repainted display, with 200 shapes on a picture as
// wide as the argument (4000 x 3000, or 400 x 300 with the same shapes scaled into it); the
// counter median_ms is the median over the moves. A move should cost what it changes, so
// both sizes should cost about the same.
void BM_MoveDrag(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    BenchProgram program;
    TForm1& form = *program.form;
    loadScaledShapes(form, width);
    form.obj->setCurrentRow(100);
    form.RedrawAreas(0, 0);
    QTest::mouseClick(form.btmove, Qt::LeftButton);
    QTest::mousePress(form.pic, Qt::LeftButton, {}, QPoint(100, 100));
    const std::vector<double> milliseconds = timeDragSteps(state, form, QPoint(100, 100));
    QTest::mouseRelease(form.pic, Qt::LeftButton, {}, QPoint(100, 100));
    if (MainWindowProbe(form).imageCopy()->width() != width)
        state.SkipWithError("the picture did not load");
    state.counters["median_ms"] = medianOf(milliseconds);
}
BENCHMARK(BM_MoveDrag)->Arg(4000)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5);

// The same for the first vertex of a selected polygon dragged by its handle.
void BM_HandleDrag(benchmark::State& state)
{
    BenchProgram program;
    TForm1& form = *program.form;
    loadScaledShapes(form, static_cast<int>(state.range(0)));
    const int polygon = 99;
    form.obj->setCurrentRow(polygon);
    form.RedrawAreas(0, 0);
    const MainWindowProbe probe(form);
    const std::optional<ShapeGeometry> shape = readGeometry(probe.entries()[polygon], probe.lines()[polygon]);
    if (!shape || shape->kind != ShapeKind::Poly) {
        state.SkipWithError("no polygon to reshape");
        return;
    }
    timeVertexDrag(state, form, QPoint(shape->points[0].x, shape->points[0].y));
}
BENCHMARK(BM_HandleDrag)->Arg(4000)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5);

// The same with Snap to Areas on, the vertex dragged about among 1,000 shapes on the
// 4000 x 3000 picture: each move looks for the nearest other shape's point.
void BM_SnapMoveStep(benchmark::State& state)
{
    BenchProgram program;
    TForm1& form = *program.form;
    loadBenchPicture(form, benchJpeg(4000, 3000));
    addBenchShapes(form, 1000, 4000, 3000);
    form.SnapToAreas1->trigger();
    const MainWindowProbe probe(form);
    int polygon = -1;
    std::optional<ShapeGeometry> shape;
    for (int k = 500; k < 1000 && polygon < 0; ++k)
        if ((shape = readGeometry(probe.entries()[k], probe.lines()[k])) && shape->kind == ShapeKind::Poly)
            polygon = k;
    if (polygon < 0) {
        state.SkipWithError("no polygon to reshape");
        return;
    }
    form.obj->setCurrentRow(polygon);
    form.RedrawAreas(0, 0);
    const QPoint vertex(shape->points[0].x, shape->points[0].y);
    form.sb->ensureVisible(vertex.x(), vertex.y(), 200, 200);
    timeVertexDrag(state, form, vertex);
}
BENCHMARK(BM_SnapMoveStep)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5);

// The same for a circle dragged out over the shapes: its rubber band's radius is a quarter of
// the picture's width.
void BM_CircleDrag(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    BenchProgram program;
    TForm1& form = *program.form;
    loadScaledShapes(form, width);
    form.RedrawAreas(0, 0);
    QTest::mouseClick(form.btcir, Qt::LeftButton);
    QTest::mousePress(form.pic, Qt::LeftButton, {}, QPoint(100, 100));
    const std::vector<double> milliseconds = timeDragSteps(state, form, QPoint(100 + width / 4, 100));
    cancelNextDialog();
    QTest::mouseRelease(form.pic, Qt::LeftButton, {}, QPoint(100, 100));
    state.counters["median_ms"] = medianOf(milliseconds);
}
BENCHMARK(BM_CircleDrag)->Arg(4000)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

// One pointer move of a selected area in move mode, up to the repainted display: a polygon of
// the world map, or one of 100,000 rectangles.
void timeMoveSteps(benchmark::State& state, TForm1& form, int selected)
{
    form.obj->setCurrentRow(selected);
    form.RedrawAreas(0, 0);
    QTest::mouseClick(form.btmove, Qt::LeftButton);
    QTest::mousePress(form.pic, Qt::LeftButton, {}, QPoint(100, 100));
    const std::vector<double> milliseconds = timeDragSteps(state, form, QPoint(100, 100));
    QTest::mouseRelease(form.pic, Qt::LeftButton, {}, QPoint(100, 100));
    state.counters["median_ms"] = medianOf(milliseconds);
}

using SelectedTiming = void (*)(benchmark::State&, TForm1&, int selected);

// The world map on its 4000 x 2000 picture, timed with its middle polygon selected.
void onWorldMap(benchmark::State& state, SelectedTiming time)
{
    BenchProgram program;
    TForm1& form = *program.form;
    loadBenchPicture(form, benchJpeg(worldWidth, worldHeight));
    addWorldShapes(form);
    time(state, form, worldPolygons / 2);
}

// 100,000 rectangles on a 4000 x 3000 picture, timed with the middle one selected.
void onHundredThousand(benchmark::State& state, SelectedTiming time)
{
    BenchProgram program;
    TForm1& form = *program.form;
    loadBenchPicture(form, benchJpeg(4000, 3000));
    addGridRectangles(form, 100000);
    time(state, form, 50000);
}

void BM_MoveStepWorld(benchmark::State& state)
{
    onWorldMap(state, timeMoveSteps);
}
BENCHMARK(BM_MoveStepWorld)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

void BM_MoveStep100k(benchmark::State& state)
{
    onHundredThousand(state, timeMoveSteps);
}
BENCHMARK(BM_MoveStep100k)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

// Undo and Redo of a whole move drag of one of 200 shapes on the 4000 x 3000 picture, each up to
// the repainted display; the counter median_ms is the median over the steps, redraw_ms the
// median of a whole redraw of the same picture for comparison. A step redraws the picture once,
// so it should cost no more than one whole redraw.
void BM_UndoMove(benchmark::State& state)
{
    BenchProgram program;
    TForm1& form = *program.form;
    showShapesSelected(form, 200, 100);
    QTest::mouseClick(form.btmove, Qt::LeftButton);
    QTest::mousePress(form.pic, Qt::LeftButton, {}, QPoint(100, 100));
    for (int x = 101; x <= 140; ++x)
        QTest::mouseMove(form.pic, QPoint(x, 100 + x % 7));
    QTest::mouseRelease(form.pic, Qt::LeftButton, {}, QPoint(140, 105));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    if (!form.Undo1->isEnabled())
        state.SkipWithError("the drag made no step to undo");
    int step = 0;
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        (step++ % 2 == 0 ? form.Undo1 : form.Redo1)->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_ms"] = medianOf(milliseconds);
    std::vector<double> redraws;
    for (int k = 0; k < 21; ++k) {
        const auto start = std::chrono::steady_clock::now();
        form.RedrawAreas(0, 0);
        form.pic->repaint();
        redraws.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["redraw_ms"] = medianOf(redraws);
}
BENCHMARK(BM_UndoMove)->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(3);

// One arrow key on the selected area as it shows its handles, up to the repainted display: a
// step of its own, like a release after a drag; a polygon of the world map, or one of 100,000
// rectangles. The other areas are not drawn again for it.
void timeNudges(benchmark::State& state, TForm1& form, int selected)
{
    form.obj->setCurrentRow(selected);
    form.RedrawAreas(0, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    int step = 0;
    for (auto _ : state) {
        QTest::keyClick(form.pic, step++ % 2 == 0 ? Qt::Key_Right : Qt::Key_Left);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    if (!form.Undo1->isEnabled())
        state.SkipWithError("the keys nudged nothing");
}

void BM_NudgeWorld(benchmark::State& state)
{
    onWorldMap(state, timeNudges);
}
BENCHMARK(BM_NudgeWorld)->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(3);

void BM_Nudge100k(benchmark::State& state)
{
    onHundredThousand(state, timeNudges);
}
BENCHMARK(BM_Nudge100k)->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(3);

// Zooms out from the picture's own size by so many steps of the View menu.
void zoomOutSteps(TForm1& form, int steps)
{
    for (int k = 0; k < steps; ++k)
        form.ZoomOut1->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// One step of Ctrl with the wheel over the 4000 x 3000 picture with 1,000 areas, from 25 % to
// 33 % and back in turn, up to the repainted display.
void BM_ZoomStep(benchmark::State& state)
{
    BenchProgram program;
    TForm1& form = *program.form;
    showShapesSelected(form, 1000, 500);
    zoomOutSteps(form, 4);
    if (form.mz->text() != "25%")
        state.SkipWithError("the view is not at 25%");
    QWidget* viewport = form.sb->viewport();
    const QPoint pointer = viewport->rect().center();
    int step = 0;
    for (auto _ : state) {
        QWheelEvent wheel(pointer, viewport->mapToGlobal(pointer), {}, QPoint(0, step++ % 2 == 0 ? 120 : -120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3);

// One pointer move of a move drag of one of 200 areas on the 4000 x 3000 picture, zoomed to the
// argument in percent, up to the repainted display.
void BM_MoveStepZoom(benchmark::State& state)
{
    BenchProgram program;
    TForm1& form = *program.form;
    loadScaledShapes(form, 4000);
    if (state.range(0) == 25)
        zoomOutSteps(form, 4);
    for (int k = 0; state.range(0) == 400 && k < 4; ++k)
        form.ZoomIn1->trigger();
    if (form.mz->text() != QString("%1%").arg(state.range(0)))
        state.SkipWithError("the view is not at the zoom asked for");
    form.obj->setCurrentRow(100);
    form.RedrawAreas(0, 0);
    QTest::mouseClick(form.btmove, Qt::LeftButton);
    QTest::mousePress(form.pic, Qt::LeftButton, {}, QPoint(100, 100));
    const std::vector<double> milliseconds = timeDragSteps(state, form, QPoint(100, 100));
    QTest::mouseRelease(form.pic, Qt::LeftButton, {}, QPoint(100, 100));
    state.counters["median_ms"] = medianOf(milliseconds);
}
BENCHMARK(BM_MoveStepZoom)->Arg(25)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PlainCopyWorld)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
