#pragma once

#include <stdexcept>
#include <string>

// The one error type of the program: its message is what the error box shows.
class AppError : public std::runtime_error {
public:
    explicit AppError(const std::string& message) : std::runtime_error(message) {}
};
