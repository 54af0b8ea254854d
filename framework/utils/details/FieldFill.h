// Internal: fills a record's declared fields from texts, shared by the XML and dictionary
// converters. A source says where a field's text comes from:
//   std::string FirstText(std::string_view field) const;                 // empty = keep the value
//   std::vector<std::string> AllTexts(std::string_view field) const;      // list fields (XML only)
//   static constexpr bool kHasLists;
// A text that does not convert is warned about and skipped (`BadText::Warn`), or refused with
// `BadFieldText` (`BadText::Throw`).
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "framework/base/Fields.h"
#include "framework/base/Range.h"
#include "framework/base/TypeName.h"
#include "framework/utils/BadFieldText.h"
#include "framework/utils/TextValue.h"

namespace Quor::Utils::Details {

/// What a fill does with a text that does not convert.
enum class BadText { Warn, Throw };

template <class T>
struct IsList : std::false_type {};
template <class E, class A>
struct IsList<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};
template <class A, class B>
struct IsPair<std::tuple<A, B>> : std::true_type {};

template <class T>
struct IsRange : std::false_type {};
template <class E>
struct IsRange<Base::Range<E>> : std::true_type {};

template <class T>
struct Unwrapped {
    using type = T;
};
template <class T>
struct Unwrapped<std::optional<T>> {
    using type = T;
};
/// A field held by shared pointer (a list shared between a record and its clones) converts as
/// the pointee and receives a new object.
template <class T>
struct Unwrapped<std::shared_ptr<T>> {
    using type = T;
};

template <class Declared, class V>
void Store(Declared& field, V&& value) {
    if constexpr (std::is_same_v<Declared, std::shared_ptr<std::decay_t<V>>>) {
        field = std::make_shared<std::decay_t<V>>(std::forward<V>(value));
    } else {
        field = std::forward<V>(value);
    }
}

/// Splits at `separator`, keeping empty parts.
inline std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

/// One item: none when the text has no value of this kind (a pair without exactly one ":"),
/// an exception when a part of it does not parse.
template <class T>
std::optional<T> ConvertItem(std::string_view text) {
    if constexpr (IsPair<T>::value) {
        using A = std::tuple_element_t<0, T>;
        using B = std::tuple_element_t<1, T>;
        auto parts = Split(text, ':');
        if (parts.size() != 2) return std::nullopt;
        std::optional<A> a = ConvertItem<A>(parts[0]);
        std::optional<B> b = ConvertItem<B>(parts[1]);
        if (!a || !b) return std::nullopt;
        return T(std::move(*a), std::move(*b));
    } else if constexpr (IsRange<T>::value) {
        // "1-5" is (1, 5); one value is (v, v); with more parts only the first counts.
        using E = typename T::value_type;
        auto parts = Split(text, '-');
        E first = TextValue<E>::Parse(parts[0]);
        E last = parts.size() == 2 ? TextValue<E>::Parse(parts[1]) : first;
        return T(std::move(first), std::move(last));
    } else {
        return TextValue<T>::Parse(text);
    }
}

template <class List, class Source>
std::optional<List> ConvertList(std::string_view field, const Source& source, BadText onBad) {
    using E = typename List::value_type;
    List list;
    for (const std::string& text : source.AllTexts(field)) {
        if (text.empty()) continue;
        for (std::string_view part : Split(text, ',')) {
            if (part.empty()) continue;
            std::optional<E> item = ConvertItem<E>(part);
            if (!item) {
                if (onBad == BadText::Throw) {
                    throw BadFieldText(std::string(field), std::string(part),
                                       fmt::format("'{0}' is not a {1}", part, Base::TypeName<E>()));
                }
                Engine::Log::Warning(fmt::format("'{0} = {1}' failed to convert to item {2}.", field, part,
                                                 Base::TypeName<E>()));
                continue;
            }
            list.push_back(std::move(*item));
        }
    }
    return list;
}

template <class V, class Source>
std::optional<V> ConvertField(std::string_view field, std::string_view text, const Source& source, BadText onBad) {
    try {
        if constexpr (IsList<V>::value && Source::kHasLists) {
            return ConvertList<V>(field, source, onBad);
        } else {
            std::optional<V> value = ConvertItem<V>(text);
            if (!value && onBad == BadText::Throw) {
                throw BadFieldText(std::string(field), std::string(text),
                                   fmt::format("'{0}' is not a {1}", text, Base::TypeName<V>()));
            }
            return value;
        }
    } catch (const BadFieldText&) {
        throw;
    } catch (const std::exception& error) {
        if (onBad == BadText::Throw) throw BadFieldText(std::string(field), std::string(text), error.what());
        return std::nullopt;
    }
}

/// Fills every declared field of `record` whose text is present and converts; others keep
/// their value, with the field warning for text that does not convert (or `BadFieldText`).
template <class Record, class Source>
void FillRecord(Record& record, const Source& source, BadText onBad = BadText::Warn) {
    Base::ForEachField(record, [&](std::string_view field, auto& value) {
        using Declared = std::decay_t<decltype(value)>;
        using V = typename Unwrapped<Declared>::type;
        std::string text = source.FirstText(field);
        if (text.empty()) return;
        std::optional<V> converted = ConvertField<V>(field, text, source, onBad);
        if (converted) {
            Store(value, std::move(*converted));
        } else {
            Engine::Log::Warning(
                fmt::format("'{0} = {1}' failed to convert to field {2}.", field, text, Base::TypeName<V>()));
        }
    });
}

}  // namespace Quor::Utils::Details
