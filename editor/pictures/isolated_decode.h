#pragma once

// The child process that pictures are decoded in is the toolkit's; the main window's tests
// still reach it, and its time limits, by this name.
#include "toolkit/isolated_child.h"
