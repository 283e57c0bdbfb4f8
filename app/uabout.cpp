/*
 * Sets up a dialog with just an object name and a title.
 */
#include "app/uabout.h"

Tfabout::Tfabout()
{
    setObjectName("fabout");
    setWindowTitle("About...");
}
