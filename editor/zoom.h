#pragma once

#include <cstdint>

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
