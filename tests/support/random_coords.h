#pragma once

#include <random>
#include <string>

// The coords of a random shape around (x, y), as an area line spells them: a polygon of one to
// seven points within 40 pixels of it, a rectangle reaching up to 60 pixels either way, a
// circle of radius 0 to 45.
enum class RandomShape { Polygon, Rectangle, Circle };
std::string randomCoords(std::mt19937& random, RandomShape shape, int x, int y);
