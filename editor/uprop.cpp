#include "editor/uprop.h"

Tfprop::Tfprop()
{
    setObjectName("fprop");
    setWindowTitle("Map Area Properties");
}
