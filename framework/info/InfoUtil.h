// Helpers over record identifiers.
// Start with `FindMaxID`.
#pragma once

#include <vector>

#include "framework/info/InfoID.h"

namespace Quor::Info {

class InfoUtil {
public:
    /// The greatest id (unsigned order) of `list`, `InfoID::Null` for an empty one. A missing
    /// list (null) throws std::logic_error "Empty list".
    static InfoID FindMaxID(const std::vector<InfoID>* list);
};

}  // namespace Quor::Info
