// Reading component fields from a template entry, for component registrations. Start with
// `ReadField(fields, "speed", component.speed)`: an absent member leaves the value, a member of
// the wrong kind throws std::invalid_argument naming the field.
//
//   registry.Register<Spinner>("Spinner", [](Spinner& s, const Engine::ComponentFields& fields) {
//       Engine::ReadField(fields, "speed", s.speed);      // float
//       Engine::ReadField(fields, "axis", s.axis);        // glm::vec3 from [x, y, z]
//       Engine::ReadField(fields, "hitSound", s.hit);     // AssetRef<AudioClip> from "Audios/hit"
//       Engine::ReadField(fields, "trail", s.trail);      // WeakRef<TrailRenderer> from "Trail"
//   });
//
// References. An `AssetRef<T>` field holds the path of a stored asset ("Materials/Theme0/Safe0",
// a template, material, sound clip or texture), loaded through the asset store when the template
// loads. A `WeakRef<GameObject>` or `WeakRef<T>` (T a component) field holds the path of an
// object inside the same template, from its root: "." is the root, "Trail" its child named
// Trail, "Trail/Spark" a grandchild; for a component the object must carry one of type T. Both
// are checked when the template loads: a missing asset, an asset of another kind, a path that
// names no object or an object without the component is refused naming the field and the path.
//
// Read a reference straight into the component's member: an object reference is filled in once
// the whole tree is built. Every field name a reader asks for counts as known.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace Engine {

/// Resolves the references of a template's fields: the template loader checks them, an
/// instantiation points them at the objects it built.
class ReferenceResolver {
public:
    /// Says whether a component is of the wanted type; `typeName` names that type in messages.
    struct ComponentKind {
        std::function<bool(const Component&)> matches;
        std::type_index type;
    };

    virtual ~ReferenceResolver() = default;
    /// The asset of `kind` stored at `path`; throws naming the path when there is none or it
    /// is not of that kind.
    virtual std::shared_ptr<void> Asset(std::type_index kind, const std::string& path) = 0;
    /// Calls `assign` with the object at `path` once the whole tree exists; `component`, when
    /// given, is the type the object must carry. Throws when the path names nothing.
    virtual void Object(const std::string& path, const ComponentKind* component,
                        std::function<void(GameObject&)> assign) = 0;
};

/// The field values of one component entry, with the names readers asked for. A member that
/// is an object of its own (a mesh, a material, one of a list of keys) is read through
/// `Nested`, which records in the same way: every member no reader asked for, however deep,
/// is an unknown field, named by its path ("mesh/radiuss", "keys/2/tiem").
class ComponentFields {
public:
    explicit ComponentFields(const nlohmann::json& values, ReferenceResolver* resolver = nullptr)
        : values_(values), resolver_(resolver) {}
    ComponentFields(const ComponentFields&) = delete;
    ComponentFields& operator=(const ComponentFields&) = delete;

    /// The member `name`, or nullptr; either way `name` counts as a known field.
    const nlohmann::json* Find(std::string_view name) const {
        asked_.emplace(name);
        if (!values_.is_object()) return nullptr;
        auto member = values_.find(std::string(name));
        return member == values_.end() ? nullptr : &*member;
    }
    /// Calls `apply(value, path)` when the member is there (`path` is `Path(name)`).
    template <class Apply>
    void Field(const char* name, Apply apply) const {
        if (const nlohmann::json* value = Find(name)) {
            const std::string path = Path(name);
            apply(*value, path.c_str());
        }
    }
    /// The fields of `value`, a member (or a list element) of these fields found at `path`
    /// ("mesh", "keys/2"; see `Path`): they record what is asked of them like these do, and
    /// what is not counts among `Unknown()`. std::invalid_argument naming the path when
    /// `value` is not an object.
    const ComponentFields& Nested(const nlohmann::json& value, std::string_view path) const {
        if (!value.is_object()) {
            throw std::invalid_argument("field '" + std::string(path) + "': expected an object {...}, got " +
                                        value.dump());
        }
        nested_.push_back(std::unique_ptr<ComponentFields>(new ComponentFields(value, resolver_, std::string(path) + "/")));
        return *nested_.back();
    }
    /// Where a member of these fields is, for messages: its name below the component's own
    /// fields ("mesh/radius"), or just its name at the top.
    std::string Path(std::string_view name) const { return prefix_ + std::string(name); }

    /// Members no reader asked for, by path, in name order at each level.
    std::vector<std::string> Unknown() const {
        std::vector<std::string> unknown;
        if (values_.is_object()) {
            for (const auto& [key, value] : values_.items()) {
                if (asked_.count(key) == 0) unknown.push_back(prefix_ + key);
            }
        }
        for (const auto& nested : nested_) {
            for (std::string& name : nested->Unknown()) unknown.push_back(std::move(name));
        }
        return unknown;
    }
    /// The names asked for so far, in name order.
    const std::set<std::string, std::less<>>& asked() const { return asked_; }

    const nlohmann::json& values() const { return values_; }
    /// Where references resolve; throws std::invalid_argument naming `field` when there is none.
    ReferenceResolver& resolver(std::string_view field) const {
        if (resolver_ == nullptr) {
            throw std::invalid_argument("field '" + std::string(field) +
                                        "': references resolve only in a template loaded through an asset store");
        }
        return *resolver_;
    }

private:
    ComponentFields(const nlohmann::json& values, ReferenceResolver* resolver, std::string prefix)
        : values_(values), resolver_(resolver), prefix_(std::move(prefix)) {}

    const nlohmann::json& values_;
    ReferenceResolver* resolver_;
    std::string prefix_;
    mutable std::set<std::string, std::less<>> asked_;
    mutable std::vector<std::unique_ptr<ComponentFields>> nested_;
};

/// `ComponentFields::Field` as a free function, for readers written against either form.
template <class Apply>
void Field(const ComponentFields& fields, const char* name, Apply apply) {
    fields.Field(name, apply);
}

namespace Details {
[[noreturn]] inline void BadField(std::string_view name, const char* expected, const nlohmann::json& value) {
    throw std::invalid_argument("field '" + std::string(name) + "': expected " + expected + ", got " + value.dump());
}

/// A number the type holds: no wrapping round, no infinity.
template <class T>
T Fitting(std::string_view name, const nlohmann::json& value) {
    const std::optional<T> number = JsonNumberAs<T>(value);
    if (!number) BadField(name, JsonNumberWanted<T>().c_str(), value);
    return *number;
}

template <int N>
glm::vec<N, float> ReadVector(std::string_view name, const nlohmann::json& value) {
    static constexpr const char* kExpected[] = {"", "", "[x, y]", "[x, y, z]", "[x, y, z, w]"};
    if (!value.is_array() || value.size() != N) {
        BadField(name, kExpected[N], value);
    }
    glm::vec<N, float> out{};
    for (int i = 0; i < N; ++i) {
        if (!value[static_cast<std::size_t>(i)].is_number()) {
            BadField(name, kExpected[N], value);
        }
        out[i] = Fitting<float>(name, value[static_cast<std::size_t>(i)]);
    }
    return out;
}

inline std::string ReadPath(std::string_view name, const nlohmann::json& value, const char* expected) {
    if (!value.is_string() || value.get<std::string>().empty()) BadField(name, expected, value);
    return value.get<std::string>();
}

/// Runs `resolve`, naming the field in the error it throws.
template <class Resolve>
auto NamingField(std::string_view name, Resolve resolve) {
    try {
        return resolve();
    } catch (const std::exception& error) {
        throw std::invalid_argument("field '" + std::string(name) + "': " + error.what());
    }
}

template <class T>
struct IsWeakRef : std::false_type {};
template <class T>
struct IsWeakRef<WeakRef<T>> : std::true_type {
    using target = T;
};
}  // namespace Details

/// Reads `fields[name]` into `out` when present. Kinds: bool, integers, float, double, text,
/// glm::vec2/vec3/vec4 (arrays of numbers), glm::quat (Euler degrees [x, y, z]), AssetRef<T>
/// (an asset path) and WeakRef<GameObject> / WeakRef<T> (an object path in the template).
template <class T>
void ReadField(const ComponentFields& fields, std::string_view member_name, T& out) {
    const nlohmann::json* member = fields.Find(member_name);
    if (member == nullptr) {
        return;
    }
    const nlohmann::json& value = *member;
    const std::string name = fields.Path(member_name);
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) Details::BadField(name, "true or false", value);
        out = value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!value.is_number_integer()) Details::BadField(name, "an integer", value);
        out = Details::Fitting<T>(name, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) Details::BadField(name, "a number", value);
        out = Details::Fitting<T>(name, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) Details::BadField(name, "a text", value);
        out = value.get<std::string>();
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        out = Details::ReadVector<2>(name, value);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        out = Details::ReadVector<3>(name, value);
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        out = Details::ReadVector<4>(name, value);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        const glm::vec3 r = glm::radians(Details::ReadVector<3>(name, value));
        out = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
              glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    } else if constexpr (IsAssetRef<T>::value) {
        using Asset = typename T::asset_type;
        if (value.is_null()) {
            out = T();
            return;
        }
        std::string path = Details::ReadPath(name, value, "the path of an asset");
        ReferenceResolver& resolver = fields.resolver(name);
        std::shared_ptr<void> asset = Details::NamingField(name, [&] { return resolver.Asset(typeid(Asset), path); });
        out = T(std::move(path), std::static_pointer_cast<Asset>(std::move(asset)));
    } else if constexpr (Details::IsWeakRef<T>::value) {
        using Target = typename Details::IsWeakRef<T>::target;
        const std::string path = Details::ReadPath(name, value, "the path of an object in the template");
        ReferenceResolver& resolver = fields.resolver(name);
        if constexpr (std::is_same_v<Target, GameObject>) {
            Details::NamingField(name, [&] {
                resolver.Object(path, nullptr, [&out](GameObject& object) { out = T(object); });
            });
        } else {
            static const ReferenceResolver::ComponentKind kKind{
                [](const Component& component) { return dynamic_cast<const Target*>(&component) != nullptr; },
                typeid(Target)};
            Details::NamingField(name, [&] {
                resolver.Object(path, &kKind, [&out](GameObject& object) {
                    out = T(object.template GetComponent<Target>());
                });
            });
        }
    } else {
        static_assert(!sizeof(T), "ReadField: unsupported field type");
    }
}

}  // namespace Engine
