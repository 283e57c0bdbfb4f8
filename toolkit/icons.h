#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, drawn from the SVG files among its resources.
QIcon toolIcon(const char* name);
QPixmap renderedPicture(const char* name, QSize size);
