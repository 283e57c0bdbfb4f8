/*
 * Catches std::exception and what derives from it, and shows the what() text as UTF-8.
 */
#include "toolkit/handler.h"

#include "toolkit/error_box.h"

#include <exception>

void runHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ErrorBox::show(QString::fromUtf8(error.what()));
    }
}
