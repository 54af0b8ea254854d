/*
 * Makes components from type names and JSON, and copies existing ones. One map leads from name to
 * C++ type, the other from type to an entry with its create, read and copy functions. `Read` does
 * the main work of building, filling and checking a component; `Create` attaches the result to an
 * object, while `Check` discards it.
 */
#include "engine/core/ComponentRegistry.h"

#include <stdexcept>

#include "engine/core/BuiltInComponents.h"
#include "engine/core/GameObject.h"

namespace Engine {

ComponentRegistry& ComponentRegistry::Shared() {
    // Built before its first use, so a template or scene loads in any order.
    static ComponentRegistry registry = [] {
        // Filled as a local, because calling `Shared` while its own static is being initialised is
        // undefined behaviour.
        ComponentRegistry builtIns;
        RegisterBuiltInComponents(builtIns);
        return builtIns;
    }();
    return registry;
}

// Keeps the maps one to one by removing old pairs first. If type X moves from "A" to "B", the name
// "A" goes; if "B" belonged to type Y, Y is dropped as well.
void ComponentRegistry::Add(std::type_index type, Entry entry) {
    if (auto old = byType_.find(type); old != byType_.end()) {
        byName_.erase(old->second.name);
    }
    if (auto taken = byName_.find(entry.name); taken != byName_.end()) {
        byType_.erase(taken->second);
        byName_.erase(taken);
    }
    // The name is used before `entry` is moved from on the next line.
    byName_.emplace(entry.name, type);
    byType_.insert_or_assign(type, std::move(entry));
}

bool ComponentRegistry::Contains(std::string_view typeName) const { return byName_.find(typeName) != byName_.end(); }

std::string ComponentRegistry::NameOf(const Component& component) const {
    return NameOf(std::type_index(typeid(component)));
}

std::string ComponentRegistry::NameOf(std::type_index type) const {
    auto found = byType_.find(type);
    // An unregistered type gives an empty string, whereas `Find` throws for an unknown name.
    return found == byType_.end() ? std::string() : found->second.name;
}

const ComponentRegistry::Entry& ComponentRegistry::Find(std::string_view typeName) const {
    auto named = byName_.find(typeName);
    if (named == byName_.end()) {
        throw std::out_of_range("unknown component type '" + std::string(typeName) + "'");
    }
    return byType_.at(named->second);
}

std::unique_ptr<Component> ComponentRegistry::New(std::string_view typeName) const {
    const Entry& entry = Find(typeName);
    if (!entry.create) {
        throw std::logic_error("component type '" + entry.name + "' has no default constructor");
    }
    return entry.create();
}

std::unique_ptr<Component> ComponentRegistry::Read(std::string_view typeName, const nlohmann::json& values,
                                                   ReferenceResolver* references) const {
    std::unique_ptr<Component> component = New(typeName);
    const Entry& entry = Find(typeName);
    ComponentFields fields(values, references);
    // Null values skip the reader and leave the component with its defaults.
    if (entry.read && !values.is_null()) {
        entry.read(*component, fields);
    }
    // A typo would otherwise leave the default in place without a word.
    if (const std::vector<std::string> unknown = fields.Unknown(); !unknown.empty()) {
        std::string known;
        for (const std::string& name : fields.asked()) {
            known += (known.empty() ? "" : ", ") + name;
        }
        // Names the first unknown field. For a type Body that asked for mass and drag, a stray
        // "mas" gives: unknown field 'mas' (Body has: mass, drag).
        throw std::invalid_argument("unknown field '" + unknown.front() + "' (" + entry.name +
                                    (known.empty() ? " has no fields)" : " has: " + known + ")"));
    }
    return component;
}

Component& ComponentRegistry::Create(GameObject& target, std::string_view typeName, const nlohmann::json& fields,
                                     ReferenceResolver* references) const {
    // Reading finishes before anything is attached, so bad fields throw with the target unchanged.
    return target.AddComponent(Read(typeName, fields, references));
}

void ComponentRegistry::Check(std::string_view typeName, const nlohmann::json& fields,
                              ReferenceResolver* references) const {
    Read(typeName, fields, references);
}

std::unique_ptr<Component> ComponentRegistry::Copy(const Component& original) const {
    // typeid gives the object's actual class, so a derived component needs its own registration to
    // be copied.
    auto found = byType_.find(std::type_index(typeid(original)));
    if (found == byType_.end()) {
        throw std::logic_error(std::string("cannot copy a component of unregistered type ") + typeid(original).name());
    }
    if (!found->second.copy) {
        throw std::logic_error("component type '" + found->second.name + "' cannot be copied");
    }
    return found->second.copy(original);
}

}  // namespace Engine
