#pragma once

#include <QIcon>

// One of the program's own pictures, drawn from its SVG file among the resources at each size
// and pixel density asked for, so that it is sharp on any screen.
QIcon pictureIcon(const char* name);
