// The start-up registry of marked developer commands: C++ cannot list a class's methods at run
// time, so each marked method is recorded once with what the command panel needs.
//
//   // at start-up, e.g. in the composition root:
//   Quor::Dev::CommandRegistry::RegisterMember<&GameWorld::SkipLevels>(
//       {"Skip", "Skips levels"}, {"count"});
//   Quor::Dev::CommandRegistry::RegisterStatic<&Cheats::Reset>({"Reset", "Resets all"}, "Cheats");
//
// Parameters of types std::string, int, float and bool get an editor; others get their default.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/dev/CommandMethodAttribute.h"
#include "framework/base/TypeName.h"

namespace Quor::Dev {

enum class CommandParameterType { Text, Int, Float, Bool, Other };

/// A parameter value: none (other types), text, integer, float or boolean.
using CommandValue = std::variant<std::monostate, std::string, int, float, bool>;

struct CommandParameter {
    std::string name;
    CommandParameterType type = CommandParameterType::Other;
};

/// What the panel knows of a method: the stand-in of a reflected method handle.
struct CommandMethodInfo {
    std::string name;
    std::vector<CommandParameter> parameters;
    bool isStatic = false;
    std::string declaringClass;
    std::optional<CommandMethodAttribute> attribute;
    /// Set for instance methods of scene component classes: the first live object, or null.
    std::function<void*()> findInScene;
    /// Set for instance methods of classes with a parameterless constructor.
    std::function<std::shared_ptr<void>()> construct;
    /// Runs the method on `object` (null for static methods and bound actions).
    std::function<void(void* object, const std::vector<CommandValue>& values)> invoke;
};

namespace Details {

template <class T>
constexpr CommandParameterType ParameterTypeOf() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, std::string>) return CommandParameterType::Text;
    else if constexpr (std::is_same_v<U, int>) return CommandParameterType::Int;
    else if constexpr (std::is_same_v<U, float>) return CommandParameterType::Float;
    else if constexpr (std::is_same_v<U, bool>) return CommandParameterType::Bool;
    else return CommandParameterType::Other;
}

/// The value handed to a parameter of type T: the entered one when it has that type, else T's
/// zero value.
template <class T>
std::remove_cvref_t<T> Argument(const std::vector<CommandValue>& values, std::size_t index) {
    using U = std::remove_cvref_t<T>;
    if constexpr (ParameterTypeOf<U>() != CommandParameterType::Other) {
        if (index < values.size()) {
            if (const U* value = std::get_if<U>(&values[index])) {
                return *value;
            }
        }
    }
    return U{};
}

template <class... Args>
std::vector<CommandParameter> Parameters(const std::array<std::string, sizeof...(Args)>& names) {
    const CommandParameterType types[] = {ParameterTypeOf<Args>()..., CommandParameterType::Other};
    std::vector<CommandParameter> out;
    for (std::size_t i = 0; i < sizeof...(Args); ++i) {
        out.push_back({names[i], types[i]});
    }
    return out;
}

template <auto Method>
struct MemberTraits;
template <class C, class R, class... Args, R (C::*Method)(Args...)>
struct MemberTraits<Method> {
    using Class = C;
    using Arguments = std::tuple<Args...>;
    static void Invoke(void* object, const std::vector<CommandValue>& values) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (static_cast<C*>(object)->*Method)(Argument<Args>(values, I)...);
        }(std::index_sequence_for<Args...>{});
    }
    static std::vector<CommandParameter> Parameters(const std::array<std::string, sizeof...(Args)>& names) {
        return Details::Parameters<Args...>(names);
    }
    static constexpr std::size_t kArity = sizeof...(Args);
};

template <auto Function>
struct StaticTraits;
template <class R, class... Args, R (*Function)(Args...)>
struct StaticTraits<Function> {
    static void Invoke(void*, const std::vector<CommandValue>& values) {
        [&]<std::size_t... I>(std::index_sequence<I...>) { Function(Argument<Args>(values, I)...); }(
            std::index_sequence_for<Args...>{});
    }
    static std::vector<CommandParameter> Parameters(const std::array<std::string, sizeof...(Args)>& names) {
        return Details::Parameters<Args...>(names);
    }
    static constexpr std::size_t kArity = sizeof...(Args);
};

}  // namespace Details

class CommandRegistry {
public:
    /// Records the instance method `Method` of its class under `attribute`, with the names of
    /// its parameters.
    template <auto Method>
    static void RegisterMember(CommandMethodAttribute attribute,
                               std::array<std::string, Details::MemberTraits<Method>::kArity> parameterNames = {}) {
        using Traits = Details::MemberTraits<Method>;
        using C = typename Traits::Class;
        CommandMethodInfo info;
        info.name = attribute.name;
        info.parameters = Traits::Parameters(parameterNames);
        info.declaringClass = Base::FullTypeName<C>();
        info.attribute = std::move(attribute);
        if constexpr (std::is_base_of_v<Engine::Component, C>) {
            info.findInScene = []() -> void* {
                if (!Engine::Runtime::HasCurrent()) {
                    return nullptr;
                }
                return Engine::Runtime::Current().scene().FindObjectOfType<C>();
            };
        } else if constexpr (std::is_default_constructible_v<C>) {
            info.construct = [] { return std::static_pointer_cast<void>(std::make_shared<C>()); };
        }
        info.invoke = &Traits::Invoke;
        Add(std::move(info));
    }

    /// Records the static method (free function) `Function` of `declaringClass`.
    template <auto Function>
    static void RegisterStatic(CommandMethodAttribute attribute, std::string declaringClass,
                               std::array<std::string, Details::StaticTraits<Function>::kArity> parameterNames = {}) {
        using Traits = Details::StaticTraits<Function>;
        CommandMethodInfo info;
        info.name = attribute.name;
        info.parameters = Traits::Parameters(parameterNames);
        info.isStatic = true;
        info.declaringClass = std::move(declaringClass);
        info.attribute = std::move(attribute);
        info.invoke = &Traits::Invoke;
        Add(std::move(info));
    }

    /// Every recorded method, in the order recorded.
    static std::vector<std::shared_ptr<const CommandMethodInfo>> Methods();
    /// Forgets every recorded method (tests).
    static void Clear();

private:
    static void Add(CommandMethodInfo info);
};

}  // namespace Quor::Dev
