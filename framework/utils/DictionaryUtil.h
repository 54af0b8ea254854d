// Records to and from dictionaries of texts, by the same field rules as the XML converter.
// Start with `ConverterTo<T>(dict).To()` and `ConverterFrom<T>(record).To()`.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/log/Log.h"
#include "framework/base/Fields.h"
#include "framework/base/TypeName.h"
#include "framework/utils/TextValue.h"
#include "framework/utils/details/FieldFill.h"

namespace Quor::Utils {

class DictionaryUtil {
public:
    using Dictionary = std::map<std::string, std::string, std::less<>>;

    static constexpr char TupleSeperator = ':';
    static constexpr char RangeSeperator = '-';

    /// `(*node)[key]` when `node` exists and holds `key`, else `defaultValue`.
    static std::string GetValue(const Dictionary* node, std::string_view key, std::string defaultValue) {
        if (node == nullptr) return defaultValue;
        auto found = node->find(key);
        return found == node->end() ? defaultValue : found->second;
    }

    /// Fills a record from `dict[field name]`; list fields are not read from dictionaries (their
    /// text draws the field warning).
    template <class T>
    class ConverterTo {
    public:
        explicit ConverterTo(const Dictionary& dictionary) : dict(&dictionary) {}

        T To() const {
            T res{};
            Override(res);
            return res;
        }
        void Override(T& objectToOverride) const { Details::FillRecord(objectToOverride, Source{dict}); }

    private:
        struct Source {
            static constexpr bool kHasLists = false;
            const Dictionary* dict;
            std::string FirstText(std::string_view field) const { return GetValue(dict, field, {}); }
            std::vector<std::string> AllTexts(std::string_view) const { return {}; }
        };

        const Dictionary* dict;
    };

    /// A record to a dictionary: one entry per declared field, holding its standard text (numbers
    /// in decimal, booleans True/False, enumerations by name, ids and keys by their text). A value
    /// of another kind logs the field warning and is stored as empty text; so is an absent value,
    /// without the warning.
    template <class T>
    class ConverterFrom {
    public:
        explicit ConverterFrom(const T& record) : input(&record) {}

        Dictionary To() const {
            Dictionary res;
            Base::ForEachField(*input, [&res](std::string_view field, const auto& value) {
                res[std::string(field)] = FieldText(field, value);
            });
            return res;
        }

    private:
        template <class V>
        static std::string FieldText(std::string_view field, const V& value) {
            if constexpr (IsOptionalOrPointer<V>::value) {
                return value ? FieldText(field, *value) : std::string();
            } else if constexpr (requires { value.ToString(); } && TextConstructible<V>) {
                return std::string(value.ToString());
            } else {
                if (auto text = TextValue<V>::Format(value)) return *text;
                Engine::Log::Warning(fmt::format("'{0} = {1}' failed to convert to field {2}.", field,
                                                 OwnText(value), Base::TypeName<V>()));
                return {};
            }
        }

        template <class V>
        static std::string OwnText(const V& value) {
            if constexpr (requires { value.ToString(); }) {
                return std::string(value.ToString());
            } else {
                return Base::FullTypeName<V>();
            }
        }

        template <class V>
        struct IsOptionalOrPointer : std::false_type {};
        template <class V>
        struct IsOptionalOrPointer<std::optional<V>> : std::true_type {};
        template <class V>
        struct IsOptionalOrPointer<std::shared_ptr<V>> : std::true_type {};

        const T* input;
    };
};

}  // namespace Quor::Utils
