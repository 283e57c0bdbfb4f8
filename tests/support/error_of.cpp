/*
 * Lets a test compare an expected failure as a plain string.
 */
#include "tests/support/error_of.h"

#include "toolkit/app_error.h"

std::string errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const AppError& error) {
        return error.what();
    }
    return "no error";
}
