#pragma once

#include "app/program_windows.h"

#include <QImage>
#include <QString>

#include <memory>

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

// Cancels the dialog that the next step opens.
void cancelNextDialog();

// Opens an area map of shapes spread over the picture, each inside a 200 x 200 box: polygons of ten points,
// rectangles and circles in turn. With a scale, the same shapes are scaled by it, for the
// picture scaled by it.
void addBenchShapes(TForm1& form, int count, int width, int height, double scale = 1.0);

// The yardstick: one copy of the 4000 x 3000 picture's pixels into memory already in use.
void BM_PlainCopy(benchmark::State& state);

// Runs the benchmarks under a Qt application; call from main.
int runBenchmarks(int argc, char** argv);
