#pragma once

#include "app/about_box.h"
#include "app/main_window/main_window.h"
#include "app/options_dialog.h"
#include "editor/area_properties_dialog.h"
#include "output/html_code_dialog.h"
#include "toolkit/lazy_window.h"

#include <memory>

// The five windows of the program, kept to the end. The main window is made at once; each
// dialog the first time it is wanted, so that the main window shows without waiting for them.
struct ProgramWindows {
    std::unique_ptr<TForm1> Form1;
    LazyWindow<Tfoptions> foptions;
    LazyWindow<Tfprop> fprop;
    LazyWindow<Tfhtml> fhtml;
    LazyWindow<Tfabout> fabout;

    explicit ProgramWindows(ProgramPlaces places);
    // The dialogs are made by functions that hold this object's address.
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;
};
