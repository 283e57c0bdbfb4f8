#pragma once

#include "app/about_box.h"
#include "app/main_window/main_window.h"
#include "app/options_dialog.h"
#include "editor/area_properties_dialog.h"
#include "output/html_code_dialog.h"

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
