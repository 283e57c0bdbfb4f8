#pragma once

#include <QByteArray>
#include <QImage>

#include <string>

// An SVG document painted at the size it declares, for the readers that draw one in a child
// process (toolkit/isolated_child.h): the child paints the page and hands back its size and
// pixels, the editor turns them into an image. Both fail with the failure message given.

// Runs in the child: only the raster painter and the fonts of Qt, which no thread of the editor
// but the one that forks (the user interface's) uses, so none of their locks can be held at
// the fork.
std::string paintSvgPage(const QByteArray& svg, const char* failure);

// The page the child handed back, with its transparency.
QImage svgPageImage(const std::string& page, const char* failure);
