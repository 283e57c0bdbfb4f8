/*
 * Encodes a described GIF into a string in memory through giflib, whose output callback appends to
 * that string. makeGif writes the screen descriptor and then the frames in order; for each one,
 * putFrame writes an optional graphics control extension, the image descriptor and the rows. Error
 * codes from giflib become exceptions in check, and makeGif closes the encoder before such an
 * exception leaves it.
 */
#include "tests/support/gif_writer.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <stdexcept>

namespace {

int appendToString(GifFileType* gif, const GifByteType* bytes, int length)
{
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

struct FreeMap {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, FreeMap>;

// giflib wants a power of two colours; the rest are black.
ColourMap colourMap(std::vector<GifColorType> colours)
{
    if (colours.empty())
        return nullptr;
    // Doubles from 2 until the colours fit: 5 colours give 2, 4, 8, so three black entries are
    // added.
    std::size_t count = 2;
    while (count < colours.size())
        count *= 2;
    colours.resize(count, GifColorType {0, 0, 0});
    return ColourMap(GifMakeMapObject(static_cast<int>(count), colours.data()));
}

// The pass a row is stored in: every eighth row from 0, every eighth from 4, every fourth
// from 2, then the odd rows.
int interlacePass(int row)
{
    if (row % 8 == 0)
        return 0;
    if (row % 8 == 4)
        return 1;
    return row % 4 == 2 ? 2 : 3;
}

// Lists the picture rows in the order the file stores them. The stable sort keeps rows ascending
// within a pass: a height of 8 gives 0, 4, 2, 6, 1, 3, 5, 7.
std::vector<int> storedRowOrder(const GifFrame& frame)
{
    std::vector<int> rows(static_cast<std::size_t>(frame.height));
    std::iota(rows.begin(), rows.end(), 0);
    if (frame.interlaced)
        std::ranges::stable_sort(rows, {}, interlacePass);
    return rows;
}

void check(int result)
{
    if (result == GIF_ERROR)
        throw std::runtime_error("giflib could not write the test GIF");
}

void putFrame(GifFileType* gif, const GifFrame& frame)
{
    // The extension applies to the image that follows it, so it must be written before the image
    // descriptor.
    if (frame.transparentIndex != NO_TRANSPARENT_COLOR || frame.delay != 0) {
        GraphicsControlBlock control {};
        control.TransparentColor = frame.transparentIndex;
        control.DelayTime = frame.delay;
        GifByteType extension[4];
        const auto length = static_cast<int>(EGifGCBToExtension(&control, extension));
        check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, length, extension));
    }
    const ColourMap local = colourMap(frame.colours);
    // giflib 5.2 forgets, without freeing it, the previous frame's local map when a frame has none.
    if (!local) {
        GifFreeMapObject(gif->Image.ColorMap);
        // Cleared so that no later giflib call frees the same map again.
        gif->Image.ColorMap = nullptr;
    }
    check(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, local.get()));
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.width));
    for (const int row : storedRowOrder(frame)) {
        // EGifPutLine takes a mutable buffer, so each row is copied out of the const frame. The
        // pixels must hold width * height indices.
        std::copy_n(frame.pixels.begin() + row * frame.width, frame.width, line.begin());
        check(EGifPutLine(gif, line.data(), frame.width));
    }
}

} // namespace

std::string makeGif(const GifDescription& description)
{
    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendToString, &error);
    if (!gif)
        throw std::runtime_error("giflib could not start the test GIF");
    // True selects GIF89, the version with graphics control extensions; it must be set before the
    // screen descriptor, which writes the file header.
    EGifSetGifVersion(gif, true);
    const ColourMap global = colourMap(description.colours);
    try {
        check(EGifPutScreenDesc(gif, description.width, description.height, 8, 0, global.get()));
        for (const GifFrame& frame : description.frames)
            putFrame(gif, frame);
    } catch (...) {
        EGifCloseFile(gif, &error);
        throw;
    }
    // Closing writes the trailer, so the bytes are a complete GIF only after this.
    if (EGifCloseFile(gif, &error) == GIF_ERROR)
        throw std::runtime_error("giflib could not finish the test GIF");
    return bytes;
}

GifFrame plainFrame(int width, int height, GifPixelType index)
{
    GifFrame frame;
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(static_cast<std::size_t>(width * height), index);
    return frame;
}

std::string tinyAnimatedGif(const std::vector<int>& delays)
{
    GifDescription description {1, 1, {{0, 0, 0}, {255, 255, 255}}, {}};
    // Delays of 5 and 0 give two frames, the second without a control extension.
    for (const int delay : delays) {
        description.frames.push_back(plainFrame(1, 1, 0));
        description.frames.back().delay = delay;
    }
    return makeGif(description);
}
