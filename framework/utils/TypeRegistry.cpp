/*
 * Keeps one description per registered type in a deque, with a hash map and per-module lists
 * pointing into it. A deque that only grows at its end never moves its elements, so these pointers
 * stay valid as more types arrive. One mutex guards each lookup and insertion.
 */
#include "framework/utils/TypeRegistry.h"

#include <string>

namespace Quor::Utils {
namespace {

// The plain kinds are known to every program.
const TypeRegistration<bool> kBool("std");
const TypeRegistration<int> kInt("std");
const TypeRegistration<unsigned> kUnsigned("std");
const TypeRegistration<long long> kLong("std");
const TypeRegistration<float> kFloat("std");
const TypeRegistration<double> kDouble("std");
const TypeRegistration<char> kChar("std");
const TypeRegistration<std::string> kString("std");

}  // namespace

// Built on first call, so static registrations in other .cpp files can run in whatever
// initialisation order.
TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo& TypeRegistry::Add(TypeInfo info) {
    std::lock_guard lock(mutex_);
    if (auto found = byType_.find(info.type); found != byType_.end()) {
        return *found->second;
    }
    const TypeInfo& stored = types_.emplace_back(std::move(info));
    // The key and pointer come from the stored element, since `info` has been moved from by now.
    byType_.emplace(stored.type, &stored);
    for (Module& module : modules_) {
        if (module.name == stored.module) {
            module.types.push_back(&stored);
            return stored;
        }
    }
    modules_.push_back(Module{stored.module, {&stored}});
    return stored;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    std::lock_guard lock(mutex_);
    auto found = byType_.find(type);
    return found == byType_.end() ? nullptr : found->second;
}

std::vector<const TypeRegistry::Module*> TypeRegistry::Modules() const {
    std::lock_guard lock(mutex_);
    std::vector<const Module*> modules;
    for (const Module& module : modules_) modules.push_back(&module);
    return modules;
}

}  // namespace Quor::Utils
