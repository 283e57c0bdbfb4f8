#include "app/main_window/main_window.h"

#include "app/main_window/cancellable_wait.h"
#include "app/main_window/editor_state.h"
#include "app/main_window/window_tools.h"
#include "editor/picture_view.h"
#include "editor/picture_loader.h"
#include "editor/pictures/picture_bitmap.h"
#include "toolkit/aside_work.h"
#include "toolkit/byte_path.h"
#include "toolkit/confirm_box.h"
#include "toolkit/text_rules.h"

#include <QToolButton>

#include <exception>

namespace {

// A picture laid on a bitmap of its own size; the failure of its decoder comes back beside
// the bitmap it left white.
struct DrawnPicture {
    QImage bitmap;
    std::exception_ptr failure;
};

// Drawn aside: a large JPEG decodes only here.
DrawnPicture drawnAside(std::shared_ptr<const Picture> picture, QColor background)
{
    return workAside<DrawnPicture>([picture, background] {
        DrawnPicture drawn{newPictureBitmap(picture->size(), QImage::Format_RGB32), {}};
        try {
            picture->drawInto(drawn.bitmap, background);
        } catch (...) {
            drawn.failure = std::current_exception();
        }
        return drawn;
    });
}

} // namespace

void TForm1::btloadClick()
{
    if (const QString path = askFile(this, opd); !path.isEmpty())
        loadImageFile(bytePathOf(path));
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
    // be cancelled, and then nothing changes at all; so it comes first, drawing included.
    std::shared_ptr<const Picture> picture;
    std::optional<QImage> decoded;
    DrawnPicture drawn;
    std::exception_ptr noMemory;
    const bool loaded = waitCancellably(this, "Loading the picture...", [&] {
        try {
            picture = loadPicture(path);
            decoded = picture->decodedPixels();
            if (!decoded)
                drawn = drawnAside(picture, d->options.background);
        } catch (const DecodeCancelled&) {
            throw;
        } catch (const PictureMemoryError&) {
            noMemory = std::current_exception();
        } catch (const std::exception&) {
        }
    });
    if (!loaded)
        return;

    if (picture) {
        pix->took(*picture);
        rememberOpened(path);
    }
    d->imageFileName = fileNameOf(path);
    d->imageName = withoutExtension(d->imageFileName);

    // The tools go back to rest, and the picture's cursor stays as it was: the idle tool
    // shows it where no grip is under the pointer.
    const Qt::CursorShape shownCursor = pic->cursor().shape();
    pic->setZoom({1, 1});
    showZoom();
    d->tool = Tool::None;
    showTool();
    setMoveMode(false);
    d->tools->pick.restWith(shownCursor);
    showCursor();
    if (noMemory)
        std::rethrow_exception(noMemory);

    // A decoded picture's pixels are shared, not copied. Otherwise the picture has set every
    // pixel of its bitmap, or left it all white when its decoder failed, which is then said.
    if (decoded) {
        d->imageCopy = *decoded;
        d->seeThroughPicture.reset();
    } else if (picture) {
        d->imageCopy = std::move(drawn.bitmap);
        d->seeThroughPicture.reset();
        if (drawn.failure)
            std::rethrow_exception(drawn.failure);
        d->imageCopyBackground = d->options.background;
        if (picture->letsBackgroundThrough())
            d->seeThroughPicture = picture;
    } else if (!d->imageCopy) {
        d->imageCopy = newPictureBitmap(pix->size(), QImage::Format_RGB32);
        d->imageCopy->fill(Qt::white);
    }

    pic->setPicture(d->imageCopy);
    ApplyDrawingOptions();
    updateToolStates();
    showZoom();
    showSelection();
    if (d->map.shapes().count() > 0
        && ConfirmBox::ask(this, "Do you wish to clear the Area Map Shapes?") == ConfirmBox::Yes)
        d->map.clear();
}
