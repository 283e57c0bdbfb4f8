/*
 * Starts the program: the command line is settled first, so a help, version or error text is
 * printed without creating the application. Otherwise the windows are built, the main one is
 * centred and given its files, and the event loop runs.
 */
#include "app/command_line.h"
#include "app/program_windows.h"
#include "toolkit/application.h"

#include <QFont>
#include <QIcon>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv)
{
    CommandLine line = readCommandLine(argc, argv);
    if (line.exitStatus) {
        std::fputs(line.text.c_str(), line.textIsError ? stderr : stdout);
        return *line.exitStatus;
    }
    Application application(argc, argv);
    application.setFont(QFont("DejaVu Sans", 8));
    // The desktop matches the windows to the menu entry and its icon by this name.
    application.setDesktopFileName("example.zelvorn.Arvelle");
    application.setWindowIcon(QIcon(":/desktop/example.zelvorn.Arvelle.svg"));
    // Declared after application, so that the windows are destroyed before it.
    ProgramWindows windows(ProgramPlaces::ofThisBuild());
    TForm1& main = *windows.Form1;
    // On a free area of 1920 by 1080, a 575 by 373 window goes to (959 - 287, 539 - 186) = (672,
    // 353).
    main.move(main.screen()->availableGeometry().center() - main.rect().center());
    main.openAtStart(std::move(line.files));
    main.show();
    return application.exec();
}
