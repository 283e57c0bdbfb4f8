/*
 * Sorts a path by its file kind and passes it on to the matching opening steps; start-up paths
 * wait in the editor state until openStartFiles sends them through openFile.
 */
#include "app/main_window/main_window.h"

#include "app/file_kinds.h"
#include "app/main_window/editor_state.h"
#include "toolkit/app_error.h"
#include "toolkit/byte_path.h"
#include "toolkit/display_text.h"
#include "toolkit/handler.h"

void TForm1::openFile(const std::string& path)
{
    switch (fileKindOf(path)) {
    case FileKind::Picture:
        loadImageFile(path);
        // loadImageFile leaves the redraw to its caller, while the other two kinds redraw within
        // their own steps.
        RedrawAreas(0, 0);
        break;
    case FileKind::AreaMap:
        openMapFile(path);
        break;
    case FileKind::Page:
        importHtmlMapFile(path);
        break;
    case FileKind::Other:
        throw AppError("\"" + displayText(fileNameOf(path)).toStdString()
                       + "\" is not a picture, an area map file or an HTML page.");
    }
}

void TForm1::openAtStart(std::vector<std::string> paths)
{
    d->startFiles = std::move(paths);
}

// Each file is opened as if dropped: one that fails shows its error, and the next is opened.
void TForm1::openStartFiles()
{
    // Taken out before the first one opens, so none is opened twice should this run again.
    const std::vector<std::string> paths = std::move(d->startFiles);
    d->startFiles.clear();
    for (const std::string& path : paths)
        runHandler([&] { openFile(path); });
}
