#include "bench/bench_support.h"
#include "toolkit/file_io.h"
#include "toolkit/row_list.h"
#include "toolkit/text_rules.h"

#include <QAction>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <gumbo.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// A page of about 50 MB: a map of 100,000 areas amid paragraphs of text.
std::string largePage()
{
    std::string page = "<!DOCTYPE html><html><head><title>Seats</title></head><body>\n";
    const std::string paragraph =
        "<p class=\"note\">Row after row of seats, each with its own link and <b>its</b> own title text.</p>\n";
    while (page.size() < 20'000'000)
        page += paragraph;
    page += "<img src=\"seats.png\" usemap=\"#seats\"><map name=\"seats\">\n";
    for (int i = 0; i < 100'000; ++i) {
        const int x = 10 * (i % 400);
        const int y = 12 * (i / 400);
        page += "<area shape=\"rect\" coords=\"" + intToStr(x) + "," + intToStr(y) + "," + intToStr(x + 8) + ","
            + intToStr(y + 10) + "\" href=\"seat.html?n=" + intToStr(i) + "\" alt=\"Seat " + intToStr(i) + "\">\n";
    }
    page += "</map>\n";
    while (page.size() < 50'000'000)
        page += paragraph;
    return page + "</body></html>\n";
}

// 1,000,000 divisions nested in one another around a small map, or as many side by side in
// a page of the same size.
constexpr int divisions = 1'000'000;
const std::string smallMap = "<map name=\"m\"><area shape=\"rect\" coords=\"1,1,5,5\" href=\"a.html\"></map>";

std::string deepPage()
{
    std::string page;
    for (int i = 0; i < divisions; ++i)
        page += "<div>";
    return page + smallMap;
}

std::string flatPage()
{
    std::string page;
    for (int i = 0; i < divisions / 2; ++i)
        page += "<div></div>";
    return page + smallMap;
}

QString writePage(const char* name, const std::string& page)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(name);
    if (!QFile::exists(path))
        replaceFile(path.toStdString(), page);
    return path;
}

// Import HTML Map of the page into an empty map, up to the areas listed and the summary shown.
// The counter longest_gap_ms is the longest time the window's thread did not answer meanwhile:
// the longest gap between the ticks of a timer that asks to run every 5 ms.
void timeImport(benchmark::State& state, const QString& path, int areas)
{
    double longestGap = 0;
    int imported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto program = std::make_unique<BenchProgram>();
        QElapsedTimer sinceTick;
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        state.ResumeTiming();
        sinceTick.start();
        ticks.start(5);
        importBenchPage(*program->form, path);
        ticks.stop();
        imported = program->form->obj->count();
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
    state.counters["longest_gap_ms"] = longestGap;
    if (imported != areas)
        state.SkipWithError("the page's areas were not imported");
}

void BM_ImportPage50MB(benchmark::State& state)
{
    timeImport(state, writePage("large.html", largePage()), 100'000);
}
BENCHMARK(BM_ImportPage50MB)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The yardstick: the file read and parsed by gumbo alone, as the import asks it to.
void BM_ParsePage50MBReference(benchmark::State& state)
{
    const std::string path = writePage("large.html", largePage()).toStdString();
    for (auto _ : state) {
        const std::string page = readWholeFile(path);
        GumboOptions options = kGumboDefaultOptions;
        options.max_errors = 0;
        GumboOutput* output = gumbo_parse_with_options(&options, page.data(), page.size());
        benchmark::DoNotOptimize(output);
        gumbo_destroy_output(&options, output);
    }
}
BENCHMARK(BM_ParsePage50MBReference)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_ImportFlatPage(benchmark::State& state)
{
    timeImport(state, writePage("flat.html", flatPage()), 1);
}
BENCHMARK(BM_ImportFlatPage)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Refused, as nested deeper than a browser builds a page: no area comes in.
void BM_ImportDeepPage(benchmark::State& state)
{
    timeImport(state, writePage("deep.html", deepPage()), 0);
}
BENCHMARK(BM_ImportDeepPage)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
