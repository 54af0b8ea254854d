// A parameterless callback answering yes or no, e.g. the condition of a developer tweak.
// Start with `Predicate condition = [] { return IsDeveloperMode(); };`
#pragma once

#include <functional>

namespace Quor::Base {

using Predicate = std::function<bool()>;

}  // namespace Quor::Base
