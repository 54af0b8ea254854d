/*
 * Holds one command: shared, read-only method information plus the id, target and texts given at
 * registration. Both constructors reject null method information, so the accessors dereference it
 * without a check.
 */
#include "framework/dev/CommandMethod.h"

#include <stdexcept>

namespace Quor::Dev::Details {

CommandMethod::CommandMethod(std::shared_ptr<const CommandMethodInfo> method) : method_(std::move(method)) {
    // Tests the member, because the parameter has already been moved from and is null by now.
    if (!method_) {
        throw std::invalid_argument("method");
    }
}

CommandMethod::CommandMethod(std::string id, std::shared_ptr<const CommandMethodInfo> method, CommandTarget target,
                             std::string methodName, std::string methodDescription)
    : id_(std::move(id)), method_(std::move(method)), target_(std::move(target)),
      methodName_(std::move(methodName)), methodDescription_(std::move(methodDescription)) {
    if (!method_) {
        throw std::invalid_argument("method");
    }
}

const CommandMethodAttribute* CommandMethod::MethodDebugConsoleAttribute() const {
    // The pointer leads into the shared method information, so it must not be kept beyond the last
    // owner of that information.
    return method_->attribute ? &*method_->attribute : nullptr;
}

const std::string& CommandMethod::MethodName() const {
    const auto* marker = MethodDebugConsoleAttribute();
    return marker ? marker->name : methodName_;
}

const std::string& CommandMethod::MethodDescription() const {
    const auto* marker = MethodDebugConsoleAttribute();
    return marker ? marker->description : methodDescription_;
}

}  // namespace Quor::Dev::Details
