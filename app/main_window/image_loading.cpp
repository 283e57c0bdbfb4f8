#include "app/main_window/main_window.h"

#include "editor/picture_control.h"
#include "editor/picture_loader.h"
#include "toolkit/confirm_box.h"

#include <QFileDialog>
#include <QToolButton>

namespace {

// The name after the last "/", and that name less its extension (from its last ".").
std::string fileNameOf(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

std::string withoutExtension(const std::string& fileName)
{
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

} // namespace

void TForm1::btloadClick()
{
    if (opd->exec() == QDialog::Accepted && !opd->selectedFiles().isEmpty()) {
        const std::string path = opd->selectedFiles().front().toStdString();
        imageFileName = fileNameOf(path);
        imageName = withoutExtension(imageFileName);

        btzoom->setChecked(false);
        btmove->setEnabled(true);
        btmove->setChecked(false);
        pic->setStretch(false);
        pic->setAutoSize(true);
        btnone->setChecked(true);
        toolMode = "NONE";
        btzoom->setEnabled(true);

        // Only the reading is guarded: a file that cannot be read leaves the previous picture.
        try {
            pix->load(path);
        } catch (const std::exception&) {
        }

        // The new bitmap is white under the picture; the picture sets every pixel itself.
        imageCopy = QImage(pix->size(), QImage::Format_RGB32);
        if (pix->hasPicture())
            pix->drawInto(*imageCopy);
        else
            imageCopy->fill(Qt::white);

        pic->showCopyOf(*imageCopy);
        ApplyDrawingOptions();
        for (QToolButton* tool : {btnone, btpoly, btrec, btcir})
            tool->setEnabled(true);
        if (shapes.count() > 0
            && ConfirmBox::ask(this, "Do you wish to clear the Area Map Shapes?") == ConfirmBox::Yes) {
            shapes.clear();
            mapModified = true;
        }
    }
    RedrawAreas(0, 0);
}
