// One command of the command panel: a marked method from the registry, or an action that code
// registered under an id. Start with `CommandPanel::AllMethods()`.
#pragma once

#include <memory>
#include <string>

#include "framework/dev/CommandRegistry.h"

namespace Quor::Dev::Details {

/// The object a registered command runs on: where it is and how it reads as text.
struct CommandTarget {
    void* object = nullptr;
    std::string text;
};

class CommandMethod {
public:
    /// A marked method: no id, no target.
    explicit CommandMethod(std::shared_ptr<const CommandMethodInfo> method);
    /// A registered command.
    CommandMethod(std::string id, std::shared_ptr<const CommandMethodInfo> method, CommandTarget target,
                  std::string methodName, std::string methodDescription);

    const std::string& id() const { return id_; }
    const CommandMethodInfo& method() const { return *method_; }
    const CommandTarget& target() const { return target_; }
    bool hasTarget() const { return target_.object != nullptr; }
    const std::string& methodName() const { return methodName_; }
    const std::string& methodDescription() const { return methodDescription_; }

    /// The method's marker, or null.
    const CommandMethodAttribute* MethodDebugConsoleAttribute() const;
    /// The marker's name when marked, else `methodName`.
    const std::string& MethodName() const;
    /// The marker's description when marked, else `methodDescription`.
    const std::string& MethodDescription() const;

private:
    std::string id_;
    std::shared_ptr<const CommandMethodInfo> method_;
    CommandTarget target_;
    std::string methodName_;
    std::string methodDescription_;
};

}  // namespace Quor::Dev::Details
