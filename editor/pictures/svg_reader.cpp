#include "editor/pictures/readers.h"

#include "editor/pictures/picture_limits.h"
#include "editor/pictures/svg_document.h"
#include "editor/pictures/svg_page.h"
#include "toolkit/isolated_child.h"

// An SVG picture is a vector page like a metafile: it is painted at its own size (its width and
// height, else its viewBox) in a child process, within the metafiles' limits of size, time and
// memory, and nothing outside the file is read.
QImage readSvg(std::string& bytes)
{
    const char* const failure = "Unreadable SVG file";
    const std::string page = decodeIsolated(
        [&] { return paintSvgPage(withoutOutsideReferences(svgDocumentOf(bytes)), failure); }, metafileDecodeLimits,
        failure);
    return svgPageImage(page, failure);
}
