#pragma once

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What the fuzz targets share. Each target defines LLVMFuzzerTestOneInput; libFuzzer calls it
// in the fuzz build, replay_main.cpp calls it on saved cases in the normal builds.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

inline std::string bytesOf(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Qt's image plugins, fonts and widgets need an application object, QGuiApplication or
// QApplication; it runs on the offscreen platform, so no display is needed. Later calls do
// nothing. It lives until the process ends: a fuzzer gives no later chance to end it.
template <typename Application>
void startApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argumentCount = 1;
    static char programName[] = "fuzz";
    static char* arguments[] = {programName, nullptr};
    static Application application(argumentCount, arguments);
}

// Reads the picture as the editor does and, when it loads, draws it into a white bitmap of its
// size, which is when a JPEG is decoded. A reader's AppError is the expected refusal.
void loadAndDrawPicture(const std::uint8_t* data, std::size_t size, std::string_view extension);
