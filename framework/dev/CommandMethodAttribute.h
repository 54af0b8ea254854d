// The marker of a developer command: the button label and the description shown above the
// parameter form. Start with `CommandRegistry::RegisterMember`, which records a marked method.
#pragma once

#include <string>

namespace Quor::Dev {

struct CommandMethodAttribute {
    std::string name;
    std::string description;

    CommandMethodAttribute(std::string name_, std::string description_)
        : name(std::move(name_)), description(std::move(description_)) {}
};

}  // namespace Quor::Dev
