#pragma once

#include <functional>
#include <string>

// The message of the AppError the action throws, or "no error". Any other exception passes on.
std::string errorOf(const std::function<void()>& action);
