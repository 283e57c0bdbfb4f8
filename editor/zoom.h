#pragma once

#include <cstdint>
#include <span>
#include <string>

// Half of a move offset under zoom: an odd offset rounds away from zero (3 -> 2, -3 -> -2).
constexpr std::int32_t half(std::int32_t d)
{
    return d / 2 + d % 2;
}

// A position on the zoomed view in picture pixels: halved toward zero, then an odd
// positive half is made even (21 -> 10, 10 -> 6, -2 -> -1).
constexpr std::int32_t zoomMap(std::int32_t v)
{
    std::int32_t h = v / 2;
    if (h > 0 && h % 2 == 1)
        ++h;
    return h;
}

// How large the view shows the picture: screen pixels per picture pixel as an exact fraction,
// so that a pointer position and the pixel drawn under it always agree.
struct ZoomFactor {
    std::int64_t num = 1;
    std::int64_t den = 1;

    bool operator==(const ZoomFactor& other) const { return num * other.den == other.num * den; }
    // The zoom of the Zoom 2X button, with its own mapping of clicks and moves.
    bool isTwice() const { return num == 2 * den; }
    bool isActualSize() const { return num == den; }
};

// The steps of Zoom In and Zoom Out, from 12.5 % to 800 %.
std::span<const ZoomFactor> zoomSteps();
// The next step above or below the zoom, or the zoom itself at the end of the steps.
ZoomFactor zoomStepAbove(ZoomFactor zoom);
ZoomFactor zoomStepBelow(ZoomFactor zoom);
// The largest zoom, up to the highest step, at which a picture of the size fits the space.
ZoomFactor zoomToFit(std::int64_t pictureWidth, std::int64_t pictureHeight, std::int64_t spaceWidth,
                     std::int64_t spaceHeight);
// "100%", "12.5%", "33%": the zoom in percent, below 20% to a tenth where it is not whole.
std::string zoomText(ZoomFactor zoom);

// Division rounding toward minus infinity, for positions left of or above the picture.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The first screen pixel of a picture pixel's block, and the one in its middle.
constexpr std::int64_t screenStart(std::int64_t pixel, ZoomFactor zoom)
{
    return floorDiv(pixel * zoom.num, zoom.den);
}
constexpr std::int64_t screenMiddle(std::int64_t pixel, ZoomFactor zoom)
{
    return floorDiv((2 * pixel + 1) * zoom.num, 2 * zoom.den);
}
// The picture pixel a screen pixel shows.
constexpr std::int64_t pictureUnder(std::int64_t screen, ZoomFactor zoom)
{
    return floorDiv(screen * zoom.den, zoom.num);
}
// How many screen pixels a picture of that many pixels takes: at least one.
constexpr std::int64_t screenLength(std::int64_t pixels, ZoomFactor zoom)
{
    const std::int64_t length = -floorDiv(-pixels * zoom.num, zoom.den);
    return length < 1 ? 1 : length;
}
