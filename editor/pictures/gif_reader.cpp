#include "editor/pictures/readers.h"

#include "editor/pictures/picture_bitmap.h"
#include "editor/pictures/picture_limits.h"
#include "toolkit/app_error.h"
#include "toolkit/gif_in_memory.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

// Only the first frame is read, with giflib's record-level calls rather than DGifSlurp: later
// frames then cost no memory and their damage does not matter, and the frame's size is checked
// before its pixels are allocated. A frame is complete when all its lines have been read.

namespace {

// Skips the extensions in front of the first frame and reads its descriptor.
void readFirstDescriptor(GifFileType* gif)
{
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            failGif(gif->Error);
        if (record == TERMINATE_RECORD_TYPE)
            throw AppError("The GIF file holds no picture");
        if (record == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) == GIF_ERROR)
                failGif(gif->Error);
            return;
        }
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
            failGif(gif->Error);
        skipExtensionBlocks(gif, block);
    }
}

// Indices the colour map does not cover, and all of them when there is no map, are black.
std::array<QRgb, 256> paletteOf(const ColorMapObject* map)
{
    std::array<QRgb, 256> palette;
    palette.fill(qRgb(0, 0, 0));
    const int count = map ? std::clamp(map->ColorCount, 0, 256) : 0;
    for (int i = 0; i < count; ++i)
        palette[i] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    return palette;
}

struct Pass {
    int firstRow;
    int step;
};

constexpr Pass interlacedPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
constexpr Pass sequentialPass[] = {{0, 1}};

QImage readFrame(GifFileType* gif)
{
    const GifImageDesc& frame = gif->Image;
    requireSaneSize(frame.Width, frame.Height);
    const std::array<QRgb, 256> palette = paletteOf(frame.ColorMap ? frame.ColorMap : gif->SColorMap);
    QImage image = newPictureBitmap(QSize(frame.Width, frame.Height), QImage::Format_RGB32);
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
    const std::span<const Pass> passes = frame.Interlace ? std::span<const Pass>(interlacedPasses)
                                                         : std::span<const Pass>(sequentialPass);
    for (const Pass& pass : passes)
        for (int y = pass.firstRow; y < frame.Height; y += pass.step) {
            if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR)
                failGif(gif->Error);
            std::ranges::transform(line, reinterpret_cast<QRgb*>(image.scanLine(y)),
                                   [&palette](GifPixelType index) { return palette[index]; });
        }
    return image;
}

} // namespace

QImage readGifFirstFrame(const std::string& bytes)
{
    const GifInMemory gif(bytes);
    readFirstDescriptor(gif.get());
    return readFrame(gif.get());
}
