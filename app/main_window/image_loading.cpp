#include "app/main_window/main_window.h"

#include "editor/picture_control.h"
#include "editor/picture_loader.h"
#include "toolkit/app_error.h"
#include "toolkit/byte_path.h"
#include "toolkit/confirm_box.h"
#include "toolkit/text_rules.h"

#include <QFileDialog>
#include <QToolButton>

void TForm1::btloadClick()
{
    if (opd->exec() == QDialog::Accepted && !opd->selectedFiles().isEmpty())
        loadImageFile(bytePathOf(opd->selectedFiles().front()));
    RedrawAreas(0, 0);
}

void TForm1::loadImageFile(const std::string& path)
{
    imageFileName = fileNameOf(path);
    imageName = withoutExtension(imageFileName);

    btzoom->setChecked(false);
    btmove->setChecked(false);
    pic->setStretch(false);
    pic->setAutoSize(true);
    btnone->setChecked(true);
    toolMode = "NONE";

    // Only the reading is guarded: a file that cannot be read leaves the previous picture.
    try {
        pix->load(path);
    } catch (const std::exception&) {
    }

    // The new bitmap is white under the picture; the picture sets every pixel itself. A
    // bitmap there is no memory for leaves the previous picture and the shapes as they were.
    QImage bitmap(pix->size(), QImage::Format_RGB32);
    if (bitmap.isNull())
        throw AppError("Not enough memory for a picture of " + intToStr(pix->width()) + " x "
                       + intToStr(pix->height()) + " pixels");
    imageCopy = std::move(bitmap);
    if (pix->hasPicture())
        pix->drawInto(*imageCopy);
    else
        imageCopy->fill(Qt::white);

    pic->showCopyOf(*imageCopy);
    ApplyDrawingOptions();
    updateToolStates();
    if (shapes.count() > 0
        && ConfirmBox::ask(this, "Do you wish to clear the Area Map Shapes?") == ConfirmBox::Yes) {
        shapes.clear();
        mapModified = true;
    }
}
