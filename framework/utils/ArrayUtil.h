// Operations on sequences, lists, arrays and sets: emptiness and membership, positions, lazy
// filtering and concatenation, bulk copies. Start with `Contains`, `Depth` and `Append`.
// The random shuffles and picks live beside these in ArrayUtilRandom.h.
//
// "Equal" is `==`; two empty pointers are equal and an empty pointer equals nothing else.
// Lazy results read their input when enumerated, so the input must outlive the result.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <typeinfo>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "framework/collections/LightEnumerator.h"
#include "framework/utils/TypeUtil.h"
#include "framework/utils/details/LazySequence.h"

namespace Quor::Utils::ArrayUtil {

template <class R>
using Item = std::ranges::range_value_t<R>;

// [SECTION] Tests and lookups

/// A sized sequence: size 0; any other: no first item.
template <std::ranges::input_range R>
bool IsEmpty(R&& lst) {
    if constexpr (std::ranges::sized_range<R>) {
        return std::ranges::size(lst) == 0;
    } else {
        return std::ranges::begin(lst) == std::ranges::end(lst);
    }
}

/// Whether some item equals `obj`; stops at the first match.
template <std::ranges::input_range R, class V>
    requires std::equality_comparable_with<const Item<R>&, const V&>
bool Contains(R& lst, const V& obj) {
    Collections::LightEnumerator<R> e(lst);
    while (e.MoveNext()) {
        if (e.Current() == obj) return true;
    }
    return false;
}

/// Whether some element of a two-dimensional array (rows outer, columns inner) equals `value`.
template <class T>
bool Contains(const std::vector<std::vector<T>>& arr, const T& value) {
    for (const auto& row : arr) {
        for (const T& element : row) {
            if (element == value) return true;
        }
    }
    return false;
}

/// Whether the two share at least one value; false when `objs` is null.
template <std::ranges::input_range R, std::ranges::input_range S>
bool ContainsAny(const R& lst, const S* objs) {
    if (objs == nullptr) return false;
    for (const auto& obj : *objs) {
        if (std::ranges::find(lst, obj) != std::ranges::end(lst)) return true;
    }
    return false;
}
template <std::ranges::input_range R, std::ranges::input_range S>
bool ContainsAny(const R& lst, const S& objs) {
    return ContainsAny(lst, &objs);
}

/// Same number of items, pairwise equal in order.
template <std::ranges::input_range R, std::ranges::input_range S>
bool Compare(const R& first, const S& second) {
    return std::ranges::equal(first, second);
}

/// The same distinct values, order and repetition ignored.
template <std::ranges::input_range R, std::ranges::input_range S>
bool SimilarTo(const R& first, const S& second) {
    auto coveredBy = [](const auto& a, const auto& b) {
        return std::ranges::all_of(a, [&](const auto& item) { return std::ranges::find(b, item) != std::ranges::end(b); });
    };
    return coveredBy(first, second) && coveredBy(second, first);
}

/// The position of the first item equal to `value`, or -1.
template <std::ranges::input_range R, class V>
int Depth(const R& lst, const V& value) {
    int position = 0;
    for (const auto& item : lst) {
        if (item == value) return position;
        ++position;
    }
    return -1;
}

/// The position of the first element equal to `obj`, or -1.
template <std::ranges::random_access_range R, class V>
int IndexOf(const R& lst, const V& obj) {
    auto found = std::ranges::find(lst, obj);
    return found == std::ranges::end(lst) ? -1 : static_cast<int>(found - std::ranges::begin(lst));
}

/// 0 <= index <= length - 1.
template <std::ranges::sized_range R>
bool InBounds(const R& arr, long long index) {
    return index >= 0 && index < static_cast<long long>(std::ranges::size(arr));
}

/// The item after the first one equal to `element`; with `loop`, the first item follows the last.
/// The default value when `element` is missing or last (without `loop`), or the list is empty.
template <std::ranges::input_range R, class V>
Item<R> GetValueAfterOrDefault(const R& lst, const V& element, bool loop = false) {
    if constexpr (std::ranges::random_access_range<R> && std::ranges::sized_range<R>) {
        const auto count = std::ranges::size(lst);
        if (count == 0) return Item<R>{};
        const int p = IndexOf(lst, element);
        if (p < 0) return Item<R>{};
        const auto q = static_cast<std::size_t>(p) + 1;
        if (loop) return std::ranges::begin(lst)[q % count];
        return q < count ? Item<R>(std::ranges::begin(lst)[q]) : Item<R>{};
    } else {
        auto it = std::ranges::begin(lst);
        const auto end = std::ranges::end(lst);
        if (it == end) return Item<R>{};
        Item<R> first = *it;
        for (; it != end; ++it) {
            if (*it == element) {
                ++it;
                if (it != end) return *it;
                return loop ? first : Item<R>{};
            }
        }
        return Item<R>{};
    }
}

// [SECTION] Lazy sequences

/// Every item of `lst`, then `obj`.
template <std::ranges::input_range R>
Details::LazySequence<Item<R>> Append(R& lst, Item<R> obj) {
    using T = Item<R>;
    return Details::LazySequence<T>([&lst, obj] {
        auto e = std::make_shared<Collections::LightEnumerator<R>>(lst);
        auto done = std::make_shared<bool>(false);
        return typename Details::LazySequence<T>::Step([e, done, obj]() -> std::optional<T> {
            if (e->MoveNext()) return e->Current();
            if (*done) return std::nullopt;
            *done = true;
            return obj;
        });
    });
}

/// `obj`, then every item of `lst`.
template <std::ranges::input_range R>
Details::LazySequence<Item<R>> Prepend(R& lst, Item<R> obj) {
    using T = Item<R>;
    return Details::LazySequence<T>([&lst, obj] {
        auto e = std::make_shared<Collections::LightEnumerator<R>>(lst);
        auto started = std::make_shared<bool>(false);
        return typename Details::LazySequence<T>::Step([e, started, obj]() -> std::optional<T> {
            if (!*started) {
                *started = true;
                return obj;
            }
            if (e->MoveNext()) return e->Current();
            return std::nullopt;
        });
    });
}

/// Every item for which `comparer(item, element)` is false; an empty `comparer` throws
/// std::invalid_argument naming "comparer".
template <std::ranges::input_range R>
Details::LazySequence<Item<R>> Except(R& lst, Item<R> element,
                                      std::function<bool(const Item<R>&, const Item<R>&)> comparer) {
    using T = Item<R>;
    if (!comparer) throw std::invalid_argument("comparer");
    return Details::LazySequence<T>([&lst, element, comparer] {
        auto it = std::make_shared<std::ranges::iterator_t<R>>(std::ranges::begin(lst));
        return typename Details::LazySequence<T>::Step([&lst, it, element, comparer]() -> std::optional<T> {
            while (*it != std::ranges::end(lst)) {
                T item = **it;
                ++*it;
                if (!comparer(item, element)) return item;
            }
            return std::nullopt;
        });
    });
}

/// Every item not equal to `element`.
template <std::ranges::input_range R>
Details::LazySequence<Item<R>> Except(R& lst, Item<R> element) {
    return Except(lst, std::move(element), [](const Item<R>& a, const Item<R>& b) { return a == b; });
}

/// The items (shared pointers) whose object is a `T`, as `T`; empty pointers are skipped.
template <class T, std::ranges::input_range R>
Details::LazySequence<std::shared_ptr<T>> Like(R& lst) {
    return Details::LazySequence<std::shared_ptr<T>>([&lst] {
        auto it = std::make_shared<std::ranges::iterator_t<R>>(std::ranges::begin(lst));
        return typename Details::LazySequence<std::shared_ptr<T>>::Step([&lst, it]() -> std::optional<std::shared_ptr<T>> {
            while (*it != std::ranges::end(lst)) {
                auto item = std::dynamic_pointer_cast<T>(**it);
                ++*it;
                if (item) return item;
            }
            return std::nullopt;
        });
    });
}

/// The items (shared pointers) whose runtime type `TypeUtil::IsType` accepts for `tp`; an empty
/// pointer throws std::invalid_argument when reached.
template <std::ranges::input_range R>
Details::LazySequence<Item<R>> Like(R& lst, std::type_index tp) {
    using T = Item<R>;
    return Details::LazySequence<T>([&lst, tp] {
        auto it = std::make_shared<std::ranges::iterator_t<R>>(std::ranges::begin(lst));
        return typename Details::LazySequence<T>::Step([&lst, it, tp]() -> std::optional<T> {
            while (*it != std::ranges::end(lst)) {
                T item = **it;
                ++*it;
                if (!item) throw std::invalid_argument("lst holds an empty item");
                if (TypeUtil::IsType(typeid(*item), tp)) return item;
            }
            return std::nullopt;
        });
    });
}

// [SECTION] Bulk operations

/// Adds every item of `elements` to `lst`, in order.
template <class List, std::ranges::input_range R>
void AddRange(List& lst, R& elements) {
    Collections::LightEnumerator<R> e(elements);
    while (e.MoveNext()) lst.push_back(e.Current());
}

/// Stores item k of `source` at `destination[index + k]`; std::out_of_range when it does not fit.
template <std::ranges::input_range R, std::ranges::random_access_range D>
void Copy(const R& source, D& destination, std::size_t index) {
    std::size_t at = index;
    for (const auto& item : source) {
        if (at >= std::ranges::size(destination)) throw std::out_of_range("destination is too short");
        std::ranges::begin(destination)[at++] = item;
    }
}

/// Sets every element of `arr` to its default value.
template <std::ranges::forward_range R>
void Clear(R& arr) {
    for (auto& element : arr) element = Item<R>{};
}

/// Removes and returns the first item an enumeration of `set` yields; an empty set throws
/// std::invalid_argument "HashSet must not be empty.".
template <class Set>
typename Set::value_type Pop(Set& set) {
    if (set.empty()) throw std::invalid_argument("HashSet must not be empty.");
    auto first = set.begin();
    typename Set::value_type item = *first;
    set.erase(first);
    return item;
}

}  // namespace Quor::Utils::ArrayUtil
