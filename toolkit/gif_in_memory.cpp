/*
 * Feeds giflib from a byte string through a read callback that keeps its position in Source, and
 * turns giflib's error codes into AppError.
 */
#include "toolkit/gif_in_memory.h"

#include "toolkit/app_error.h"

#include <algorithm>
#include <cstring>

namespace {

int readFromMemory(GifFileType* gif, GifByteType* buffer, int wanted)
{
    auto& source = *static_cast<GifInMemory::Source*>(gif->UserData);
    // Near the end fewer bytes come back than wanted: with 10 bytes, offset 8 and wanted 5, count
    // is 2.
    const std::size_t count =
        std::min(static_cast<std::size_t>(std::max(wanted, 0)), source.bytes.size() - source.offset);
    std::memcpy(buffer, source.bytes.data() + source.offset, count);
    source.offset += count;
    return static_cast<int>(count);
}

} // namespace

void GifInMemory::Close::operator()(GifFileType* gif) const
{
    int error = 0;
    DGifCloseFile(gif, &error);
}

GifInMemory::GifInMemory(const std::string& bytes) : source{bytes}
{
    int error = 0;
    // giflib keeps the address of source, so this object must not move while gif is open.
    gif.reset(DGifOpen(&source, readFromMemory, &error));
    if (!gif)
        failGif(error);
}

void failGif(int error)
{
    const char* text = GifErrorString(error);
    throw AppError(text ? text : "Unreadable GIF file");
}

void skipExtensionBlocks(GifFileType* gif, GifByteType* block)
{
    // giflib sets block to null after the last one.
    while (block)
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            failGif(gif->Error);
}
