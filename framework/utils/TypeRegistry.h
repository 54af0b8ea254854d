// The registry of the program's types that the type queries of `TypeUtil` search. Each module
// registers its types once at start-up, usually with a static `TypeRegistration` in a .cpp:
//
//   static const Quor::Utils::TypeRegistration<BhvInfo, BaseInfo> registration("Quor");
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/utils/TextValue.h"
#include "framework/utils/TypeInfo.h"
#include "framework/base/TypeName.h"
#include "framework/utils/details/FieldFill.h"

namespace Quor::Utils {

class TypeRegistry {
public:
    struct Module {
        std::string name;
        std::vector<const TypeInfo*> types;  ///< in registration order
    };

    static TypeRegistry& Instance();

    /// Registers `T` with its direct bases in `module`; a second registration of `T` returns the
    /// first one unchanged.
    template <class T, class... Bases>
    const TypeInfo& Register(std::string_view module) {
        static_assert((std::is_base_of_v<Bases, T> && ...), "each base must be a base of T");
        TypeInfo info{typeid(T), Base::TypeName<T>(), Base::FullTypeName<T>(), std::string(module),
                      {std::type_index(typeid(Bases))...}, std::nullopt, !std::is_polymorphic_v<T>, {}, {}};
        if constexpr (Details::IsList<T>::value) {
            info.elementType = typeid(typename T::value_type);
        }
        if constexpr (!std::is_polymorphic_v<T> && std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>) {
            info.makeDefault = [] { return std::any(T{}); };
        }
        if constexpr (std::is_copy_constructible_v<T> && requires { TextValue<T>::Parse(std::string_view()); } &&
                      !Details::IsList<T>::value && !std::is_polymorphic_v<T>) {
            info.fromString = [](std::string_view text) { return std::any(TextValue<T>::Parse(text)); };
        }
        return Add(std::move(info));
    }

    /// The registration of `type`, or null.
    const TypeInfo* Find(std::type_index type) const;
    /// Every module, in the order of its first registration.
    std::vector<const Module*> Modules() const;

private:
    const TypeInfo& Add(TypeInfo info);

    mutable std::mutex mutex_;
    std::deque<TypeInfo> types_;
    std::deque<Module> modules_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

/// Registers `T` (with its direct bases) when constructed; meant for a static object in a .cpp.
template <class T, class... Bases>
struct TypeRegistration {
    explicit TypeRegistration(std::string_view module) { TypeRegistry::Instance().Register<T, Bases...>(module); }
};

}  // namespace Quor::Utils
