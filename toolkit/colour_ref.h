#pragma once

#include <QColor>

#include <cstdint>

// Colours are stored as one integer with red in the lowest byte, green and blue above it.
inline QColor colourFromRef(std::int32_t ref)
{
    const auto bits = static_cast<std::uint32_t>(ref);
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

inline std::int32_t colourToRef(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}
