#include "app/main_window/main_window.h"

#include "toolkit/byte_path.h"
#include "toolkit/display_text.h"
#include "toolkit/file_dialogs.h"
#include "toolkit/handler.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

constexpr std::size_t recentFileCount = 10;

// Paths are kept percent-encoded, so that a name that is no UTF-8 keeps its bytes and a list
// of them fits one line.
std::string encodedPath(const std::string& path)
{
    return QByteArray::fromStdString(path).toPercentEncoding("/").toStdString();
}

std::string decodedPath(std::string_view text)
{
    return QByteArray::fromPercentEncoding(QByteArray(text.data(), qsizetype(text.size()))).toStdString();
}

} // namespace

// Settings of the editor's own: a value that is missing or cannot be read is no error, and one
// that cannot be written is only not remembered.
std::string TForm1::readEditorSetting(std::string_view name)
{
    try {
        return ReadSetting("Editor/" + std::string(name));
    } catch (const std::exception&) {
        return {};
    }
}

void TForm1::writeEditorSetting(std::string_view name, std::string_view text)
{
    try {
        WriteSetting("Editor/" + std::string(name), text);
    } catch (const std::exception&) {
    }
}

QString TForm1::askFile(QWidget* parent, const FileQuestion& question)
{
    // Named with its window: the HTML dialog's save dialog keeps a folder apart from Save Map's.
    const std::string key = "LastFolder/" + parent->objectName().toStdString() + "." + question.name;
    const QString folder = QString::fromStdString(decodedPath(readEditorSetting(key)));
    const QString chosen =
        askForFile(parent, question, !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath());
    if (!chosen.isEmpty())
        writeEditorSetting(key, encodedPath(bytePathOf(QFileInfo(chosen).absolutePath())));
    return chosen;
}

std::vector<std::string> TForm1::recentFiles()
{
    std::vector<std::string> paths;
    const std::string list = readEditorSetting("RecentFiles");
    std::size_t start = 0;
    while (start < list.size() && paths.size() < recentFileCount) {
        std::size_t end = list.find(' ', start);
        if (end == std::string::npos)
            end = list.size();
        if (end > start)
            paths.push_back(decodedPath(std::string_view(list).substr(start, end - start)));
        start = end + 1;
    }
    return paths;
}

void TForm1::rememberOpened(const std::string& path)
{
    std::vector<std::string> paths = recentFiles();
    std::erase(paths, path);
    paths.insert(paths.begin(), path);
    if (paths.size() > recentFileCount)
        paths.resize(recentFileCount);
    std::string list;
    for (const std::string& each : paths)
        list += (list.empty() ? "" : " ") + encodedPath(each);
    writeEditorSetting("RecentFiles", list);
}

void TForm1::OpenRecent1Show()
{
    OpenRecent1->clear();
    const std::vector<std::string> paths = recentFiles();
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const QString number = k + 1 < 10 ? QString("&%1 ").arg(k + 1) : QString("1&0 ");
        QAction* item = OpenRecent1->addAction(number + displayText(paths[k]).replace('&', "&&"));
        item->setObjectName(QString("recent%1").arg(k + 1));
        onSignal(item, &QAction::triggered, this, [this, path = paths[k]] { openFile(path); });
    }
    OpenRecent1->menuAction()->setEnabled(true);
    if (paths.empty())
        OpenRecent1->addAction("(none)")->setEnabled(false);
}
