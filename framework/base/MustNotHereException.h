// The error raised where control must never arrive; its message is always "MUST NOT HERE".
// Start with the constructor.
#pragma once

#include <stdexcept>

namespace Quor::Base {

class MustNotHereException : public std::logic_error {
public:
    MustNotHereException() : std::logic_error("MUST NOT HERE") {}
};

}  // namespace Quor::Base
