#pragma once

#include <gif_lib.h>

#include <memory>
#include <string>

// giflib's record-level reading over bytes held in memory.

struct GifInMemory {
    struct Close {
        void operator()(GifFileType* gif) const;
    };
    struct Source {
        const std::string& bytes;
        std::size_t offset = 0;
    };

    // Opens the bytes, which must outlive this. Fails with giflib's message.
    explicit GifInMemory(const std::string& bytes);

    GifFileType* get() const { return gif.get(); }

    Source source;
    std::unique_ptr<GifFileType, Close> gif;
};

// Fails with giflib's message for the error.
[[noreturn]] void failGif(int error);

// Reads past the data blocks of an extension whose first block was read.
void skipExtensionBlocks(GifFileType* gif, GifByteType* block);
