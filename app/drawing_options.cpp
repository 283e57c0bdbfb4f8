/*
 * Converts between line style indexes and pens through the one table lineStyles: 2 gives
 * Qt::DotLine and back, while -1 or 5 gives nothing.
 */
#include "app/drawing_options.h"

#include <iterator>

std::optional<Qt::PenStyle> penStyleAt(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(lineStyles)))
        return std::nullopt;
    return lineStyles[index].pen;
}

int lineStyleIndexOf(Qt::PenStyle pen)
{
    for (int index = 0; index < static_cast<int>(std::size(lineStyles)); ++index)
        if (lineStyles[index].pen == pen)
            return index;
    return 0;
}

