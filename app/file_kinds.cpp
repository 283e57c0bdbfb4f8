/*
 * Sorts a path into a kind by its name, asking the picture readers first, so that their claim wins
 * over the other endings.
 */
#include "app/file_kinds.h"

#include "editor/pictures/picture.h"

#include <strings.h>

namespace {

bool endsWith(const std::string& path, std::string_view extension)
{
    // strcasecmp reads up to a null, so the extension must be a literal or end in one. A path that
    // is just ".map" does not match.
    return path.size() > extension.size()
        && ::strcasecmp(path.c_str() + path.size() - extension.size(), extension.data()) == 0;
}

} // namespace

FileKind fileKindOf(const std::string& path)
{
    if (hasPictureReaderFor(path))
        return FileKind::Picture;
    if (endsWith(path, ".map"))
        return FileKind::AreaMap;
    if (endsWith(path, ".html") || endsWith(path, ".htm"))
        return FileKind::Page;
    return FileKind::Other;
}
