/*
 * Finds zoom steps, fits a picture to a space and words a zoom as text. Zooms stay whole-number
 * fractions throughout, so comparisons are exact.
 */
#include "editor/zoom.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Must stay in rising order: the searches take the first match from either end.
constexpr std::array<ZoomFactor, 12> steps{{{1, 8}, {1, 4}, {1, 3}, {1, 2}, {2, 3}, {1, 1}, {3, 2}, {2, 1}, {3, 1},
                                            {4, 1}, {6, 1}, {8, 1}}};

bool below(ZoomFactor a, ZoomFactor b)
{
    // Cross-multiplied, which needs positive denominators: 2/3 is below 3/2 as 4 < 9.
    return a.num * b.den < b.num * a.den;
}

} // namespace

std::span<const ZoomFactor> zoomSteps()
{
    return steps;
}

ZoomFactor zoomStepAbove(ZoomFactor zoom)
{
    const auto next = std::ranges::find_if(steps, [&](ZoomFactor step) { return below(zoom, step); });
    return next == steps.end() ? steps.back() : *next;
}

ZoomFactor zoomStepBelow(ZoomFactor zoom)
{
    // Searched from the largest down, so 5/4 gives 1/1.
    const auto next = std::find_if(steps.rbegin(), steps.rend(), [&](ZoomFactor step) { return below(step, zoom); });
    return next == steps.rend() ? steps.front() : *next;
}

ZoomFactor zoomToFit(std::int64_t pictureWidth, std::int64_t pictureHeight, std::int64_t spaceWidth,
                     std::int64_t spaceHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return {1, 1};
    // The tighter side decides: 1000 x 500 in 500 x 400 compares 1/2 with 4/5 and takes 1/2.
    ZoomFactor fit = below(ZoomFactor{spaceWidth, pictureWidth}, ZoomFactor{spaceHeight, pictureHeight})
        ? ZoomFactor{spaceWidth, pictureWidth}
        : ZoomFactor{spaceHeight, pictureHeight};
    // A space without a pixel would give a zoom of zero or less, which pictureUnder cannot divide
    // by.
    if (fit.num < 1)
        fit = {1, std::max(pictureWidth, pictureHeight)};
    return below(steps.back(), fit) ? steps.back() : fit;
}

std::string zoomText(ZoomFactor zoom)
{
    // Counted in half tenths, then rounded: 1/8 gives 250, then 125, shown as 12.5%; 1/3 gives
    // 666, then 333, shown as 33%.
    const std::int64_t tenths = (zoom.num * 2000 / zoom.den + 1) / 2;
    char text[32];
    // Small zooms keep their tenth (12.5%); from 20% on a whole percent says enough.
    if (tenths % 10 == 0 || tenths >= 200)
        std::snprintf(text, sizeof text, "%lld%%", static_cast<long long>((tenths + 5) / 10));
    else
        std::snprintf(text, sizeof text, "%lld.%lld%%", static_cast<long long>(tenths / 10),
                      static_cast<long long>(tenths % 10));
    return text;
}
