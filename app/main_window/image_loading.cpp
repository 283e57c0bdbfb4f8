#include "app/main_window/main_window.h"

#include "app/main_window/editor_state.h"
#include "editor/picture_control.h"
#include "editor/picture_loader.h"
#include "editor/pictures/isolated_decode.h"
#include "editor/pictures/picture_bitmap.h"
#include "toolkit/byte_path.h"
#include "toolkit/confirm_box.h"
#include "toolkit/progress_wait.h"
#include "toolkit/text_rules.h"

#include <QFileDialog>
#include <QToolButton>

#include <exception>

void TForm1::btloadClick()
{
    if (askFile(opd))
        loadImageFile(bytePathOf(opd->selectedFiles().front()));
    RedrawAreas(0, 0);
}

void TForm1::layPictureOnBackground()
{
    if (d->seeThroughPicture && d->imageCopy && d->imageCopyBackground != d->options.background) {
        d->seeThroughPicture->drawInto(*d->imageCopy, d->options.background);
        d->imageCopyBackground = d->options.background;
    }
}

void TForm1::loadImageFile(const std::string& path)
{
    // Only the reading is guarded: a file that cannot be read leaves the previous picture,
    // and imageCopy already holds it as a redraw of it would. A picture there is no memory
    // for is said, so that the user knows why nothing changed. A reading that takes long can
    // be cancelled, and then nothing changes at all; so it comes first.
    std::unique_ptr<Picture> picture;
    std::exception_ptr noMemory;
    {
        ProgressWait wait(this, "Loading the picture...");
        const DecodeWaiting waiting([&wait] { return wait.keepWaiting(); });
        try {
            picture = pix->load(path);
        } catch (const DecodeCancelled&) {
            return;
        } catch (const PictureMemoryError&) {
            noMemory = std::current_exception();
        } catch (const std::exception&) {
        }
    }

    if (picture)
        rememberOpened(path);
    d->imageFileName = fileNameOf(path);
    d->imageName = withoutExtension(d->imageFileName);

    btzoom->setChecked(false);
    btmove->setChecked(false);
    pic->setStretch(false);
    pic->setAutoSize(true);
    d->tool = Tool::None;
    showTool();
    if (noMemory)
        std::rethrow_exception(noMemory);

    // A decoded picture's pixels are shared, not copied. Otherwise the picture sets every pixel
    // it covers, so its bitmap needs no white fill first.
    const std::optional<QImage> decoded = picture ? picture->decodedPixels() : std::nullopt;
    if (decoded) {
        d->imageCopy = *decoded;
        d->seeThroughPicture.reset();
    } else if (picture || !d->imageCopy) {
        QImage bitmap = newPictureBitmap(pix->size(), QImage::Format_RGB32);
        d->imageCopy = std::move(bitmap);
        d->seeThroughPicture.reset();
        if (picture) {
            picture->drawInto(*d->imageCopy, d->options.background);
            d->imageCopyBackground = d->options.background;
            if (picture->letsBackgroundThrough())
                d->seeThroughPicture = std::move(picture);
        } else {
            d->imageCopy->fill(Qt::white);
        }
    }

    pic->showCopyOf(*d->imageCopy);
    ApplyDrawingOptions();
    updateToolStates();
    showSelection();
    if (d->map.shapes().count() > 0
        && ConfirmBox::ask(this, "Do you wish to clear the Area Map Shapes?") == ConfirmBox::Yes)
        d->map.clear();
}
