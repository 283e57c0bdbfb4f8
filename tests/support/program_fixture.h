#pragma once

#include "app/program_windows.h"
#include "tests/support/qt_printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The five windows of the program, created as the program entry creates them, with the
// program's folder in a fresh temporary folder. start() runs the deferred initialisation.
class ProgramTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the main window and waits for its one-shot start-up timer.
    void start();
    // Installs a picture as the loaded image copy, as loading one leaves it.
    void setImageCopy(const QImage& image);

    QTemporaryDir folder;
    std::unique_ptr<ProgramWindows> windows;
    TForm1* form = nullptr;
};
