#pragma once

#include <string>
#include <vector>

// What an animated GIF will show, read from its records without decoding a pixel, so that a
// hostile file is refused before anything large is allocated.
struct GifTimeline {
    int width = 0; // the logical screen every frame is drawn on
    int height = 0;
    std::vector<int> delays; // one per frame, in milliseconds, as stored
};

struct GifTimelineLimits {
    int width;
    int height;
    int frames;
};

// Fails on bytes that are no GIF or hold no frame, and on a screen, frame or frame count
// beyond the limits. A file cut short after a frame keeps the frames before the cut.
GifTimeline readGifTimeline(const std::string& bytes, const GifTimelineLimits& limits);
