// The error raised when something has no room left; its message is the thrower's, or empty.
// Start with the constructor.
#pragma once

#include <stdexcept>
#include <string>

namespace Quor::Base {

class FullException : public std::runtime_error {
public:
    FullException() : std::runtime_error("") {}
    explicit FullException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Quor::Base
