#pragma once

#include "app/program_windows.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <string>

namespace benchmark {
class State;
}

// The program's windows on the offscreen platform, for timing what a user's action costs.
struct BenchProgram {
    std::unique_ptr<ProgramWindows> windows;
    TForm1* form = nullptr;

    BenchProgram();
    ~BenchProgram();
};

// A large picture with some detail in it.
QImage benchPicture(int width, int height);

// The picture saved as a JPEG file in a temporary folder kept to the end.
QString benchJpeg(int width, int height);

// Load Image with the file dialog answered with the path.
void loadBenchPicture(TForm1& form, const QString& path);

// Import HTML Map of the page, its message box closed once it shows.
void importBenchPage(TForm1& form, const QString& path);

// Cancels the dialog that the next step opens.
void cancelNextDialog();

// Opens an area map of shapes spread over the picture, each inside a 200 x 200 box: polygons of ten points,
// rectangles and circles in turn. With a scale, the same shapes are scaled by it, for the
// picture scaled by it.
void addBenchShapes(TForm1& form, int count, int width, int height, double scale = 1.0);

// One record of an area map file: the entry's kind word, "area" and the number, the area line.
std::string benchRecord(const char* entry, int i, const char* shape, const std::string& coords);

// Opens the records as the area map, through Open Map; or writes them to a map file first,
// to open it later.
void openBenchMap(TForm1& form, const std::string& records);
QString writeBenchMap(const std::string& records);
void openBenchMapFile(TForm1& form, const QString& path);

// A world map traced from geographic data: polygons of many points each, side by side.
constexpr int worldWidth = 4000;
constexpr int worldHeight = 2000;
constexpr int worldPolygons = 250;
constexpr int worldPolygonPoints = 2000;
void addWorldShapes(TForm1& form);

// A generated map: rectangles of 8 x 10 in rows of 400 over the 4000 x 3000 picture.
std::string gridRectangleRecords(int count);
void addGridRectangles(TForm1& form, int count);

// Resident memory at its highest (VmHWM) or now (VmRSS), in MB, from /proc/self/status.
double statusMegabytes(const QByteArray& field);

// The yardsticks: one copy of the 4000 x 3000 picture's pixels, or of the world map picture's,
// into memory already in use.
void BM_PlainCopy(benchmark::State& state);
void BM_PlainCopyWorld(benchmark::State& state);

// Runs the benchmarks under a Qt application; call from main.
int runBenchmarks(int argc, char** argv);
