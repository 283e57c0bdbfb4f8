#include "editor/pictures/picture_limits.h"

#include "toolkit/app_error.h"

#include <algorithm>

void requireSaneSize(qint64 width, qint64 height, qint64 largestArea)
{
    if (width <= 0 || height <= 0)
        throw AppError("The picture is empty");
    if (width > largestArea / height)
        throw AppError("The picture is too large");
}

IsolationLimits metafileDecodeLimits(std::size_t fileSize)
{
    const auto extra = std::min<std::size_t>(fileSize / 100, 9000);
    return {std::chrono::milliseconds(1000 + extra), std::size_t(1) << 30};
}
