/*
 * Turns a path held as a QString back into the bytes the file system knows it by, which may differ
 * from what QFile::encodeName gives. bytePathOf tries the plain encoding first, then works up
 * through the parent folders and looks in each for the one entry that decodes to the shown name.
 */
#include "toolkit/byte_path.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace {

bool existsAsBytes(const std::string& path)
{
    struct stat info {};
    // lstat does not follow links, so a link whose target is gone still counts as existing.
    return ::lstat(path.c_str(), &info) == 0;
}

// The one name in the folder that shows as the given text; empty when none or several do.
std::string nameShownAs(const std::string& folder, const QString& shown)
{
    struct CloseFolder {
        void operator()(DIR* folder) const { ::closedir(folder); }
    };
    const std::unique_ptr<DIR, CloseFolder> entries(::opendir(folder.empty() ? "." : folder.c_str()));
    if (!entries)
        return {};
    std::string found;
    while (const dirent* entry = ::readdir(entries.get())) {
        const std::string name = entry->d_name;
        if (QFile::decodeName(name.c_str()) != shown)
            continue;
        // With two matches nothing tells which was meant, so neither is chosen.
        if (!found.empty())
            return {};
        found = name;
    }
    return found;
}

} // namespace

std::string fileNameOf(const std::string& bytePath)
{
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole text is returned.
    return bytePath.substr(bytePath.rfind('/') + 1);
}

std::string withoutExtension(const std::string& fileName)
{
    return fileName.substr(0, fileName.rfind('.'));
}

std::string bytePathOf(const QString& path)
{
    if (path.size() > 1 && path.endsWith('/'))
        return bytePathOf(path.chopped(1)) + '/';
    const std::string asWritten = QFile::encodeName(path).toStdString();
    const QFileInfo info(path);
    const QString folder = info.path();
    // folder == path ends the recursion at the top, where a folder is its own parent.
    if (existsAsBytes(asWritten) || info.fileName().isEmpty() || folder == path)
        return asWritten;
    const std::string folderBytes = bytePathOf(folder);
    const std::string inFolder = folderBytes.ends_with('/') ? folderBytes : folderBytes + '/';
    const std::string name = nameShownAs(inFolder, info.fileName());
    if (!name.empty())
        return inFolder + name;
    // A new name: in a folder found under other bytes, it goes there; otherwise as written.
    return folderBytes == QFile::encodeName(folder).toStdString()
        ? asWritten
        : inFolder + QFile::encodeName(info.fileName()).toStdString();
}
