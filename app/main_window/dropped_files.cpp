#include "app/main_window/main_window.h"

#include "editor/pictures/picture.h"
#include "toolkit/handler.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <strings.h>

namespace {

enum class DroppedKind { Other, Picture, AreaMap };

struct DroppedFile {
    DroppedKind kind = DroppedKind::Other;
    std::string path;
};

bool hasMapExtension(const std::string& path)
{
    constexpr std::string_view extension = ".map";
    return path.size() > extension.size()
           && ::strcasecmp(path.c_str() + path.size() - extension.size(), extension.data()) == 0;
}

// One local file, a picture or an area map file. Its path is taken from the address as bytes:
// a name that is no UTF-8 arrives percent-encoded and has no text form that keeps it.
DroppedFile droppedFileOf(const QMimeData* data)
{
    if (!data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return {};
    const QUrl& url = data->urls().front();
    std::string path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
    if (hasPictureReaderFor(path))
        return {DroppedKind::Picture, std::move(path)};
    if (hasMapExtension(path))
        return {DroppedKind::AreaMap, std::move(path)};
    return {};
}

} // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (droppedFileOf(event->mimeData()).kind == DroppedKind::Other)
        event->ignore();
    else
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    DroppedFile file = droppedFileOf(event->mimeData());
    if (file.kind == DroppedKind::Other) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Loading may ask a question; it waits until the drag has ended, so that the program the
    // file came from is not held up meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this, file = std::move(file)] {
            runHandler([&] {
                if (file.kind == DroppedKind::Picture) {
                    loadImageFile(file.path);
                    RedrawAreas(0, 0);
                } else {
                    openMapFile(file.path);
                }
            });
        },
        Qt::QueuedConnection);
}
