// Internal: fills a record's declared fields from the members of a JSON object, by field name.
// Text members go through the same text conversion as XML fields; numbers, booleans and arrays
// map onto numeric, boolean and list fields. A member that does not fit logs the field warning.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/log/Log.h"
#include "framework/base/Fields.h"
#include "framework/utils/TextValue.h"
#include "framework/utils/details/FieldFill.h"

namespace Quor::Info::Details {

template <class V>
std::optional<V> FromJson(const nlohmann::json& value) {
    using namespace Quor::Utils::Details;
    if constexpr (IsList<V>::value) {
        if (!value.is_array()) return std::nullopt;
        V list;
        for (const nlohmann::json& item : value) {
            std::optional<typename V::value_type> converted = FromJson<typename V::value_type>(item);
            if (!converted) return std::nullopt;
            list.push_back(std::move(*converted));
        }
        return list;
    } else if constexpr (IsPair<V>::value) {
        if (!value.is_array() || value.size() != 2) return std::nullopt;
        auto first = FromJson<std::tuple_element_t<0, V>>(value[0]);
        auto second = FromJson<std::tuple_element_t<1, V>>(value[1]);
        if (!first || !second) return std::nullopt;
        return V(std::move(*first), std::move(*second));
    } else if constexpr (std::is_same_v<V, bool>) {
        if (!value.is_boolean()) return std::nullopt;
        return value.get<bool>();
    } else if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, char>) {
        if (value.is_number()) {
            if constexpr (std::is_integral_v<V>) {
                if (!value.is_number_integer() && !value.is_number_unsigned()) return std::nullopt;
            }
            return value.get<V>();
        }
        if (value.is_string()) return Utils::TextValue<V>::Parse(value.get<std::string>());
        return std::nullopt;
    } else {
        // Ids, keys, text, enumerations and colours read their text form; numbers count as text.
        if (value.is_string()) return Utils::TextValue<V>::Parse(value.get<std::string>());
        if (value.is_number()) return Utils::TextValue<V>::Parse(value.dump());
        return std::nullopt;
    }
}

/// Fills the declared fields of `record` named by members of `object`; other fields keep their value.
template <class Record>
void FillFromJson(Record& record, const nlohmann::json& object) {
    Base::ForEachField(record, [&](std::string_view field, auto& value) {
        using Declared = std::decay_t<decltype(value)>;
        using V = typename Quor::Utils::Details::Unwrapped<Declared>::type;
        auto member = object.find(std::string(field));
        if (member == object.end()) return;
        std::optional<V> converted;
        try {
            converted = FromJson<V>(*member);
        } catch (const std::exception&) {
        }
        if (converted) {
            Quor::Utils::Details::Store(value, std::move(*converted));
        } else {
            Engine::Log::Warning(fmt::format("'{0} = {1}' failed to convert to field {2}.", field, member->dump(),
                                             Base::TypeName<V>()));
        }
    });
}

}  // namespace Quor::Info::Details
