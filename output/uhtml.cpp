/*
 * The constructor sets just the object name and window title.
 */
#include "output/uhtml.h"

Tfhtml::Tfhtml()
{
    setObjectName("fhtml");
    setWindowTitle("Zelvorn Arvelle");
}
