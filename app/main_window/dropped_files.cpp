#include "app/main_window/main_window.h"

#include "app/file_kinds.h"
#include "toolkit/handler.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

// One local file the program can open, or nothing. Its path is taken from the address as
// bytes: a name that is no UTF-8 arrives percent-encoded and has no text form that keeps it.
std::string droppedFileOf(const QMimeData* data)
{
    if (!data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return {};
    const QUrl& url = data->urls().front();
    std::string path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
    return fileKindOf(path) == FileKind::Other ? std::string() : path;
}

} // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (droppedFileOf(event->mimeData()).empty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    std::string path = droppedFileOf(event->mimeData());
    if (path.empty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Loading may ask a question; it waits until the drag has ended, so that the program the
    // file came from is not held up meanwhile.
    QMetaObject::invokeMethod(
        this, [this, path = std::move(path)] { runHandler([&] { openFile(path); }); }, Qt::QueuedConnection);
}
