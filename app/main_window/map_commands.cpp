#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "output/map_file.h"
#include "toolkit/byte_path.h"
#include "toolkit/confirm_box.h"
#include "toolkit/file_dialogs.h"
#include "toolkit/file_io.h"

#include <QAction>
#include <QFileDialog>

void TForm1::writeRecordsTo(const QString& path)
{
    const ShapePair& shapes = d->map.shapes();
    replaceFile(bytePathOf(path), encodeMapFile(shapes.entries(), shapes.lines()));
}

QString TForm1::askMapFileToSave()
{
    // Qt's dialog cannot be told to forget the name it offered last time; a new one offers none.
    const QString lastFolder = svd->directory().absolutePath();
    delete svd;
    svd = createFileDialog(this, "svd", mapFilter, "map", QFileDialog::AcceptSave, QFileDialog::AnyFile);
    svd->setDirectory(lastFolder);
    if (svd->exec() != QDialog::Accepted || svd->selectedFiles().isEmpty())
        return {};
    return svd->selectedFiles().front();
}

void TForm1::Save1Click()
{
    const QString path = askMapFileToSave();
    if (path.isEmpty())
        return;
    writeRecordsTo(path);
    d->map.markSaved();
}

void TForm1::OpenMap1Click()
{
    if (opm->exec() != QDialog::Accepted || opm->selectedFiles().isEmpty())
        return;
    openMapFile(bytePathOf(opm->selectedFiles().front()));
}

void TForm1::openMapFile(const std::string& path)
{
    MapRecords records = decodeMapFile(readWholeFile(path));
    d->map.open(std::move(records.entries), std::move(records.lines));
    RedrawAreas(0, 0);
}

void TForm1::File1Click()
{
    Save1->setEnabled(d->map.shapes().count() > 0);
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
