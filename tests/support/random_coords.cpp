/*
 * Draws coordinate texts from the caller's generator, so a test that seeds it the same way gets
 * the same shapes again.
 */
#include "tests/support/random_coords.h"

std::string randomCoords(std::mt19937& random, RandomShape shape, int x, int y)
{
    const auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto pair = [](int a, int b) { return std::to_string(a) + "," + std::to_string(b); };
    switch (shape) {
    case RandomShape::Polygon: {
        std::string coords;
        for (int k = number(1, 7); k > 0; --k) {
            // Drawn in a statement of its own: the order in which a call's arguments are evaluated
            // is unspecified, which could swap x and y.
            const int px = x + number(-40, 40);
            coords += pair(px, y + number(-40, 40)) + (k > 1 ? "," : "");
        }
        return coords;
    }
    case RandomShape::Rectangle: {
        const int right = x + number(-60, 60);
        return pair(x, y) + "," + pair(right, y + number(-60, 60));
    }
    case RandomShape::Circle:
        return pair(x, y) + "," + std::to_string(number(0, 45));
    }
    return {};
}
