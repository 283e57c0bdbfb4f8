#pragma once

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/uabout.h"
#include "editor/uprop.h"
#include "output/uhtml.h"

#include <memory>

// The five windows of the program, created once, in this order, and kept to the end.
struct ProgramWindows {
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<Tfoptions> foptions;
    std::unique_ptr<Tfprop> fprop;
    std::unique_ptr<Tfhtml> fhtml;
    std::unique_ptr<Tfabout> fabout;

    explicit ProgramWindows(ProgramPlaces places);
};
