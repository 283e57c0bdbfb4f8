#pragma once

#include "app/program_windows.h"

#include <QImage>

#include <memory>

// The program's windows on the offscreen platform, for timing what a user's action costs.
struct BenchProgram {
    std::unique_ptr<ProgramWindows> windows;
    TForm1* form = nullptr;

    BenchProgram();
    ~BenchProgram();
};

// A large picture with some detail in it.
QImage benchPicture(int width, int height);

// Adds shapes spread over the picture, each inside a 200 x 200 box: polygons of ten points,
// rectangles and circles in turn.
void addBenchShapes(TForm1& form, int count, int width, int height);

// Runs the benchmarks under a Qt application; call from main.
int runBenchmarks(int argc, char** argv);
