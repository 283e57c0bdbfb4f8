#pragma once

#include <gif_lib.h>

#include <string>
#include <vector>

// GIF files made with giflib's encoder, for the tests.

struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // Palette indices, row by row from the top.
    std::vector<GifPixelType> pixels {};
    // No local colour map when empty.
    std::vector<GifColorType> colours {};
    // The rows are then stored in the four interlace passes.
    bool interlaced = false;
    int transparentIndex = NO_TRANSPARENT_COLOR;
    // In hundredths of a second; 0 writes no delay.
    int delay = 0;
};

struct GifDescription {
    int width = 0;
    int height = 0;
    std::vector<GifColorType> colours {};
    std::vector<GifFrame> frames;
};

std::string makeGif(const GifDescription& description);

// A frame of one palette index.
GifFrame plainFrame(int width, int height, GifPixelType index);

// A 1 x 1 black and white GIF with one black frame per delay.
std::string tinyAnimatedGif(const std::vector<int>& delays);
