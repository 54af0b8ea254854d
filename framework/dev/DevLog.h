// The warning code logs on a branch that has no implementation yet.
// Start with `DevLog::NotImplemented()` where such a branch is taken.
#pragma once

namespace Quor::Dev {

class DevLog {
public:
    /// Logs the warning "NotInplemented".
    static void NotImplemented();
};

}  // namespace Quor::Dev
