// Maps component type names to a constructor, a copier and a field reader, so templates and
// scenes stored as JSON can name their components and objects can be deep-copied.
// Start with `ComponentRegistry::Shared().Register<T>("TypeName", reader)`.
//
//   registry.Register<Spinner>("Spinner", [](Spinner& s, const Engine::ComponentFields& fields) {
//       Engine::ReadField(fields, "speed", s.speed);
//   });
//
// Field readers and reference fields: engine/core/TemplateFields.h.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/TemplateFields.h"

namespace Engine {

class GameObject;

class ComponentRegistry {
public:
    /// Sets a component's fields from its template entry; throws on a bad value.
    template <class T>
    using FieldReader = std::function<void(T&, const ComponentFields&)>;

    /// The process-wide registry every scene uses; it holds every built-in component type from
    /// the start (engine/core/BuiltInComponents.h).
    static ComponentRegistry& Shared();

    /// Registers T under `typeName`. T must be default-constructible to appear in templates and
    /// copy-constructible to be deep-copied. Registering a taken name or type again replaces it.
    template <class T>
    void Register(std::string typeName, FieldReader<T> reader = {}) {
        static_assert(std::is_base_of_v<Component, T>, "T must derive from Engine::Component");
        Entry entry;
        entry.name = typeName;
        if constexpr (std::is_default_constructible_v<T>) {
            entry.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        if constexpr (std::is_copy_constructible_v<T>) {
            entry.copy = [](const Component& original) {
                return std::unique_ptr<Component>(new T(static_cast<const T&>(original)));
            };
        }
        if (reader) {
            entry.read = [reader](Component& component, const ComponentFields& fields) {
                reader(static_cast<T&>(component), fields);
            };
        }
        Add(std::type_index(typeid(T)), std::move(entry));
    }

    bool Contains(std::string_view typeName) const;
    /// Name under which the component's type is registered; empty when it is not.
    std::string NameOf(const Component& component) const;
    std::string NameOf(std::type_index type) const;

    /// Builds a component of `typeName`, reads `fields` into it, and attaches it to `target`;
    /// reference fields resolve through `references`. std::out_of_range for an unknown name;
    /// std::logic_error for a type without a default constructor; the reader's error for a
    /// bad field value.
    Component& Create(GameObject& target, std::string_view typeName, const nlohmann::json& fields,
                      ReferenceResolver* references = nullptr) const;
    /// Reads `fields` into an unattached component of `typeName` and drops it: the checks of
    /// `Create` without building anything, for a template as it loads.
    void Check(std::string_view typeName, const nlohmann::json& fields, ReferenceResolver* references) const;
    /// An unattached component of `typeName`, its fields at their defaults; the errors of `Create`.
    std::unique_ptr<Component> New(std::string_view typeName) const;
    /// A copy of `original` (unattached). std::logic_error names a type that is not registered
    /// or cannot be copied.
    std::unique_ptr<Component> Copy(const Component& original) const;

private:
    struct Entry {
        std::string name;
        std::function<std::unique_ptr<Component>()> create;
        std::function<std::unique_ptr<Component>(const Component&)> copy;
        std::function<void(Component&, const ComponentFields&)> read;
    };
    void Add(std::type_index type, Entry entry);
    const Entry& Find(std::string_view typeName) const;
    std::unique_ptr<Component> Read(std::string_view typeName, const nlohmann::json& values,
                                    ReferenceResolver* references) const;

    std::unordered_map<std::type_index, Entry> byType_;
    std::map<std::string, std::type_index, std::less<>> byName_;
};

}  // namespace Engine
