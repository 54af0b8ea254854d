// What the type registry knows of one program type: names, module, bases, and how to make a
// default value or read one from text. Start with `TypeRegistry::Register`, which fills it.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Quor::Utils {

struct TypeInfo {
    std::type_index type;
    std::string name;      ///< short name, e.g. "HelixPadInfo"
    std::string fullName;  ///< with namespaces, e.g. "Main::Info::HelixPadInfo"
    std::string module;    ///< e.g. "Quor", "Main"
    std::vector<std::type_index> bases;         ///< direct bases and interfaces
    std::optional<std::type_index> elementType;  ///< set for list types
    bool isValueType = true;                     ///< false for polymorphic (reference) types
    std::function<std::any()> makeDefault;       ///< a value-initialised value (value types)
    std::function<std::any(std::string_view)> fromString;  ///< empty when not text-convertible
};

}  // namespace Quor::Utils
