/*
 * Declares the builders of HTML5 and SVG lines from a map's markup source.
 */
#pragma once

#include "output/html_format.h"

#include <string>
#include <vector>

std::vector<std::string> buildHtml5Lines(const MapMarkupSource& source);
std::vector<std::string> buildSvgLines(const MapMarkupSource& source);
