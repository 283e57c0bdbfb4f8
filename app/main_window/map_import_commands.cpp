#include "app/main_window/main_window.h"

#include "app/main_window/cancellable_wait.h"
#include "app/main_window/editor_state.h"
#include "editor/area_line.h"
#include "editor/picture_loader.h"
#include "output/map_import.h"
#include "output/map_import_bytes.h"
#include "output/page_depth.h"
#include "output/page_picture.h"
#include "toolkit/app_error.h"
#include "toolkit/aside_work.h"
#include "toolkit/byte_path.h"
#include "toolkit/confirm_box.h"
#include "toolkit/display_text.h"
#include "toolkit/file_io.h"
#include "toolkit/isolated_child.h"
#include "toolkit/message_box.h"


#include <sys/stat.h>

namespace {

// Far beyond what any real page needs: a 50 MB page reads in seconds within a gigabyte.
const IsolationLimits pageReadingLimits{std::chrono::minutes(2), std::size_t{4} << 30};

bool isFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<AreaMap::Shape> shapesOf(const std::vector<ImportedArea>& areas)
{
    std::vector<AreaMap::Shape> shapes;
    shapes.reserve(areas.size());
    for (const ImportedArea& area : areas)
        shapes.push_back({area.kindWord, area.name, buildAreaLine(area.shape, area.coords, area.href, area.target, area.otherAttributes + ">")});
    return shapes;
}

} // namespace

void TForm1::offerPagePicture(const std::string& pagePath, const std::string& pictureSource)
{
    const std::string picture = picturePathBeside(pagePath, pictureSource);
    if (picture.empty() || !isFile(picture))
        return;
    if (ConfirmBox::ask(this, "Load the picture \"" + displayText(fileNameOf(picture)) + "\" that the page shows?")
        != ConfirmBox::Yes)
        return;
    // Load Image's closing redraw is the one that follows the import.
    loadImageFile(picture);
}

void TForm1::ImportHtmlMap1Click()
{
    const QString path = askFile(this, oph);
    if (!path.isEmpty())
        importHtmlMapFile(bytePathOf(path));
}

void TForm1::importHtmlMapFile(const std::string& path)
{
    // The page is read in a child process: a page that takes long can be cancelled, with
    // nothing changed, while the window keeps painting; one that would take forever or all
    // memory is stopped at the limits. A page nested deeper than browsers build one is refused
    // before it is read for its maps, which would take time growing with the square of its depth.
    // The child's answer is decoded, and its areas' lines built and read, aside too: for a
    // page of 100,000 areas that is a tenth of a second the window would not answer.
    struct Imported {
        std::optional<MapImport> page;
        ShapeRows rows;
    };
    Imported imported;
    if (!waitCancellably(this, "Importing the map...", [&] {
            std::string answer = decodeIsolated(
                [&path] {
                    const std::string page = readWholeFile(path);
                    if (nestsDeeperThan(page, pageDepthLimit))
                        throw AppError("\"" + fileNameOf(path) + "\" nests its elements more than "
                                       + std::to_string(pageDepthLimit) + " deep, deeper than a browser builds a page; it cannot be imported.");
                    return mapImportBytes(importPageMap(page));
                },
                pageReadingLimits, "\"" + fileNameOf(path) + "\" is too large or too complex to import.");
            imported = workAside<Imported>([answer = std::move(answer)] {
                Imported read{mapImportFromBytes(answer), {}};
                if (read.page)
                    read.rows = AreaMap::rowsOf(shapesOf(read.page->areas));
                return read;
            });
        }))
        return;
    if (!imported.page) {
        showMessage(this, "\"" + displayText(fileNameOf(path)) + "\" holds no image map with areas.");
        return;
    }
    rememberOpened(path);
    if (!pix->hasPicture())
        offerPagePicture(path, imported.page->pictureSource);

    // Appended as Open Map puts its records in: no entry selected afterwards, then a redraw.
    // The areas are not saved in any map file yet: the import is a change like any other.
    d->map.import(std::move(imported.rows));
    RedrawAreas(0, 0);
    showMessage(this, displayText(importSummary(*imported.page)));
}
