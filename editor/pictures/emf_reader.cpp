#include "editor/pictures/readers.h"

#include "editor/pictures/picture_limits.h"
#include "editor/pictures/svg_page.h"
#include "toolkit/app_error.h"
#include "toolkit/isolated_child.h"

#include <cstdlib>
#include <memory>

#include <emf2svg.h>

// libemf2svg turns the records into SVG, which Qt SVG paints at the size it declares. Both run
// in a child process (toolkit/isolated_child.h): libemf2svg crashes on some damaged files, and
// the painting of a few kilobytes of records can take many seconds, which the child's time
// limit cuts short.

namespace {

struct FreeText {
    void operator()(char* text) const { std::free(text); }
};

std::string convertToSvg(std::string& bytes)
{
    generatorOptions options {};
    options.svgDelimiter = true;
    char* written = nullptr;
    std::size_t length = 0;
    const int converted = emf2svg(bytes.data(), bytes.size(), &written, &length, &options);
    const std::unique_ptr<char, FreeText> svg(written);
    if (!converted || !svg)
        throw AppError("Unreadable EMF file");
    return std::string(svg.get(), length);
}

} // namespace

QImage readEmf(std::string& bytes)
{
    const char* const failure = "Unreadable EMF file";
    const std::string page = decodeIsolated(
        [&] { return paintSvgPage(QByteArray::fromStdString(convertToSvg(bytes)), failure); }, metafileDecodeLimits,
        failure);
    return svgPageImage(page, failure);
}
