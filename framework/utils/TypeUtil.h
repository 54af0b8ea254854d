// Type helpers: text-to-value conversion of the plain kinds, the GUID of a text, and queries over
// the registry of the program's types. Start with `FromString<T>`; the registry is `TypeRegistry`.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "framework/utils/TextValue.h"
#include "framework/utils/TypeInfo.h"

namespace Quor::Utils {

/// 16 bytes in the standard byte-array layout of a GUID.
using Guid = std::array<std::uint8_t, 16>;

class TypeUtil {
public:
    static constexpr std::string_view GRAY = "gray";
    static constexpr std::string_view GREY = "grey";

    /// Text to a value of `T`: numbers (surrounding white space allowed), booleans in any case,
    /// characters, text as is, enumerations by name or number, colours (Engine::Color, HTML forms),
    /// classes with a text constructor. Text that does not fit throws.
    template <class T>
    static T FromString(std::string_view value) {
        return TextValue<T>::Parse(value);
    }

    /// As above, `defaultValue` on any error.
    template <class T>
    static T FromString(std::string_view value, std::type_identity_t<T> defaultValue) {
        try {
            return TextValue<T>::Parse(value);
        } catch (const std::exception&) {
            return defaultValue;
        }
    }

    /// The conversion to a registered type, as a generic value. std::invalid_argument for a type
    /// that is not registered or has no text conversion; conversion errors propagate.
    static std::any FromString(std::string_view value, std::type_index conversionType);

    /// `FromString<T>(tokens[index], defaultValue)` when `tokens` has that index, else `defaultValue`.
    template <class T>
    static T GetValue(const std::vector<std::string>* tokens, std::size_t index, T defaultValue) {
        if (tokens == nullptr || index >= tokens->size()) return defaultValue;
        return FromString<T>((*tokens)[index], std::move(defaultValue));
    }

    /// A value-initialised value of `tp`, empty for a reference type; null `tp` throws
    /// std::invalid_argument naming "tp".
    static std::any GetDefaultValue(const TypeInfo* tp);

    /// The MD5 digest of the UTF-8 bytes of `value`, as a GUID.
    static Guid StringToGuid(std::string_view value);
    /// The usual text of a GUID ("xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"; first three groups
    /// little-endian).
    static std::string GuidToString(const Guid& guid);

    /// Whether a value of `tp` can be used where `assignableType` is expected: same type, or a
    /// registered (direct or indirect) base.
    static bool IsType(std::type_index tp, std::type_index assignableType);
    /// Whether that holds for at least one of `assignableTypes`.
    static bool IsType(std::type_index tp, std::span<const std::type_index> assignableTypes);

    /// False for null; whether `tp` is a list type (its registration says so).
    static bool IsListType(const TypeInfo* tp);
    /// The element type of a list type, none otherwise.
    static std::optional<std::type_index> GetElementTypeOfListType(const TypeInfo* tp);

    /// Every registered type satisfying `predicate`, module by module in registration order.
    static std::vector<const TypeInfo*> GetTypes(const std::function<bool(const TypeInfo&)>& predicate);
    /// Every registered type usable as `rootType`, `rootType` included.
    static std::vector<const TypeInfo*> GetTypesAssignableFrom(std::type_index rootType);
    /// The same within one module, `rootType` excluded.
    static std::vector<const TypeInfo*> GetTypesAssignableFrom(std::string_view module, std::type_index rootType);
    /// The type with full name `typeName` in the module called `moduleName`; null when missing.
    static const TypeInfo* ParseType(std::string_view moduleName, std::string_view typeName);
    /// The first type whose full name (or, without `useFullName`, short or full name) equals
    /// `typeName`; null for an empty name or no match.
    static const TypeInfo* FindType(std::string_view typeName, bool useFullName = false, bool ignoreCase = false);
    /// The same among types usable as `baseType`; null `baseType` throws std::invalid_argument
    /// naming "baseType".
    static const TypeInfo* FindType(std::string_view typeName, const TypeInfo* baseType, bool useFullName = false,
                                    bool ignoreCase = false);
};

}  // namespace Quor::Utils
