/*
 * Walks through a GIF's records in file order and notes one delay per frame, checking sizes and
 * count on the way. A frame's delay stands in an extension before its image, so the loop carries
 * it from delayOf() to the next image record. Every record has to be read to its end, or the next
 * record type would be taken from the middle of data. Exceeded limits have an exception type of
 * their own, which keeps them apart from damage that may be tolerated.
 */
#include "banner/gif_timeline.h"

#include "toolkit/app_error.h"
#include "toolkit/gif_in_memory.h"

namespace {

// A limit is never waived, also not for a file cut short.
struct BeyondLimits : AppError {
    using AppError::AppError;
};

bool withinLimits(int width, int height, const GifTimelineLimits& limits)
{
    return width > 0 && height > 0 && width <= limits.width && height <= limits.height;
}

// Returns the frame's delay when the extension is a graphics control block.
int delayOf(GifFileType* gif, int currentDelay)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        failGif(gif->Error);
    GraphicsControlBlock control{};
    // block[0] is the length of the data that starts at block + 1, and a graphics control block
    // has four bytes. Its delay counts hundredths of a second, so 7 becomes 70 ms. Any other
    // extension leaves the delay found so far as it is.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4
        && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
        currentDelay = control.DelayTime * 10;
    skipExtensionBlocks(gif, block);
    return currentDelay;
}

// Passes over the compressed data block by block without unpacking it; the library gives a null
// block at the end of the data.
void skipFramePixels(GifFileType* gif)
{
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR)
        failGif(gif->Error);
    while (block)
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR)
            failGif(gif->Error);
}

} // namespace

GifTimeline readGifTimeline(const std::string& bytes, const GifTimelineLimits& limits)
{
    const GifInMemory file(bytes);
    GifFileType* gif = file.get();
    if (!withinLimits(gif->SWidth, gif->SHeight, limits))
        throw BeyondLimits("The GIF picture is too large for the banner");
    GifTimeline timeline{gif->SWidth, gif->SHeight, {}};
    int delay = 0;
    try {
        for (;;) {
            GifRecordType record = UNDEFINED_RECORD_TYPE;
            if (DGifGetRecordType(gif, &record) == GIF_ERROR)
                failGif(gif->Error);
            if (record == TERMINATE_RECORD_TYPE)
                break;
            if (record == EXTENSION_RECORD_TYPE) {
                delay = delayOf(gif, delay);
            } else if (record == IMAGE_DESC_RECORD_TYPE) {
                if (DGifGetImageDesc(gif) == GIF_ERROR)
                    failGif(gif->Error);
                if (!withinLimits(gif->Image.Width, gif->Image.Height, limits))
                    throw BeyondLimits("The GIF picture is too large for the banner");
                // Tested before the new frame is added: with a limit of 1000, the 1000th image
                // still passes and the 1001st is refused.
                if (static_cast<int>(timeline.delays.size()) == limits.frames)
                    throw BeyondLimits("The GIF picture has too many frames for the banner");
                skipFramePixels(gif);
                // Added after the pixel data has been passed, so a frame cut off within its data
                // is not counted.
                timeline.delays.push_back(delay);
                // A control block applies to the one image after it; without the reset, a later
                // frame lacking its own would inherit this delay.
                delay = 0;
            }
        }
    } catch (const BeyondLimits&) {
        // This handler must stand before the next one: BeyondLimits is an AppError too, and would
        // be swallowed there once a frame had been read.
        throw;
    } catch (const AppError&) {
        // What was read before the damage still plays.
        if (timeline.delays.empty())
            throw;
    }
    // Reached when the file ends properly but had no image record.
    if (timeline.delays.empty())
        throw AppError("The GIF file holds no picture");
    return timeline;
}
