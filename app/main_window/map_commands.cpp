#include "app/main_window/main_window.h"

#include "app/main_window/cancellable_wait.h"
#include "app/main_window/editor_state.h"
#include "output/map_file.h"
#include "toolkit/aside_work.h"
#include "toolkit/byte_path.h"
#include "toolkit/confirm_box.h"
#include "toolkit/file_io.h"

#include <QAction>

void TForm1::writeRecordsTo(const QString& path)
{
    const ShapePair& shapes = d->map.shapes();
    const std::string file = bytePathOf(path);
    replaceFile(file, encodeMapFile(shapes.entries(), shapes.lines()));
    d->mapFile = file;
}

QString TForm1::askMapFileToSave()
{
    return askFile(this, svd);
}

void TForm1::Save1Click()
{
    const QString path = askMapFileToSave();
    if (path.isEmpty())
        return;
    writeRecordsTo(path);
    d->map.markSaved();
}

void TForm1::SaveInPlace1Click()
{
    if (d->mapFile.empty()) {
        Save1Click();
        return;
    }
    const ShapePair& shapes = d->map.shapes();
    replaceFile(d->mapFile, encodeMapFile(shapes.entries(), shapes.lines()));
    d->map.markSaved();
}

void TForm1::OpenMap1Click()
{
    const QString path = askFile(this, opm);
    if (!path.isEmpty())
        openMapFile(bytePathOf(path));
}

void TForm1::openMapFile(const std::string& path)
{
    // A large file is read, and its lines for the redraw, aside while the window keeps
    // painting; Cancel changes nothing.
    ShapeRows rows;
    if (!waitCancellably(this, "Opening the map...", [&] {
            rows = workAside<ShapeRows>([path] {
                MapRecords records = decodeMapFile(readWholeFile(path));
                ShapeRows read{std::move(records.entries), std::move(records.lines), {}};
                read.readAll();
                return read;
            });
        }))
        return;
    d->map.open(std::move(rows));
    d->mapFile = path;
    rememberOpened(path);
    // A map whose redraw fails stays unsaved: the close query must still ask about it.
    RedrawAreas(0, 0);
    d->map.markSaved();
}

void TForm1::File1Click()
{
    updateFileActions();
}

void TForm1::updateFileActions()
{
    const bool shapes = d->map.shapes().count() > 0;
    Save1->setEnabled(shapes);
    SaveInPlace1->setEnabled(shapes);
}

void TForm1::FormCloseQuery(bool& CanClose)
{
    if (!d->map.mapModified())
        return;
    switch (ConfirmBox::askWithCancel(this, "The Area Map in progress has not been saved.  Save now?")) {
    case ConfirmBox::Yes:
        // The user asked to save: without a file chosen the shapes would be lost, so the
        // window stays.
        if (const QString path = askMapFileToSave(); !path.isEmpty()) {
            writeRecordsTo(path);
            d->map.markSaved();
        } else {
            CanClose = false;
        }
        break;
    case ConfirmBox::No:
        break;
    case ConfirmBox::Cancel:
        CanClose = false;
        break;
    }
}
