// The random operations of ArrayUtil: in-place swap-with-any shuffles, a lazy shuffle, and
// single, counted and weighted random picks. Start with `ArrayUtil::Shuffled(items)`.
//
//   for (const Pad& pad : ArrayUtil::PickRandom(pads, 3, &rng)) { ... }   // 3 distinct items
//   const Pad* pick = ArrayUtil::PickRandom(pads, [](const Pad& p) { return p.weight; });
//
// Every operation takes an optional `IRandom*` (null: `RandomUtil::Standard()`). Unlike
// `ListEx::Shuffle`, the in-place shuffles here are not uniform over permutations. The lazy
// shuffle and the weighted pick borrow pooled temporary lists instead of allocating.
#pragma once

#include "framework/collections/TempCollection.h"
#include "framework/collections/TempList.h"
#include "framework/utils/IRandom.h"
#include "framework/utils/RandomUtil.h"

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <ranges>
#include <span>
#include <type_traits>
#include <utility>

namespace Quor::Utils::ArrayUtil {

namespace Details {

inline IRandom& OrStandard(IRandom* rng) { return rng != nullptr ? *rng : RandomUtil::Standard(); }

template <class List>
concept IndexableList = requires(List& list) {
    list.size();
    list[std::size_t{0}];
};

/// The n draws of the swap-with-any walk over positions 0 ... n - 1.
template <class Swap>
void SwapWithAny(std::int32_t n, IRandom* rng, Swap&& swapAt) {
    IRandom& source = OrStandard(rng);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t j = source.Next(n);
        swapAt(static_cast<std::size_t>(j), static_cast<std::size_t>(i));
    }
}

/// The lazy shuffle: a range whose every `begin()` starts a fresh enumeration. The items are
/// copied into a pooled list at the first step; each step draws one of the items not yet
/// given. The list goes back to its pool at the end or when the iterator is dropped.
template <class Sequence>
class ShuffledSequence {
public:
    using value_type = std::ranges::range_value_t<std::remove_cvref_t<Sequence>>;

    ShuffledSequence(Sequence&& coll, IRandom* rng, std::int64_t limit)
        : _coll(std::forward<Sequence>(coll)), _rng(rng), _limit(limit) {}

    class iterator {
    public:
        using value_type = ShuffledSequence::value_type;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        iterator(iterator&&) noexcept = default;
        iterator& operator=(iterator&&) noexcept = default;

        const value_type& operator*() const { return (*_list)[_j]; }
        const value_type* operator->() const { return &(*_list)[_j]; }

        iterator& operator++() {
            (*_list)[_j] = (*_list)[_i];
            ++_i;
            Step();
            return *this;
        }
        void operator++(int) { ++*this; }

        friend bool operator==(const iterator& it, std::default_sentinel_t) { return !it._list; }

    private:
        friend class ShuffledSequence;

        iterator(const std::remove_cvref_t<Sequence>& coll, IRandom* rng, std::int64_t limit)
            : _rng(&OrStandard(rng)), _limit(limit) {
            if (limit <= 0) {
                return;  // nothing asked for: no copy, no draw
            }
            _list = Collections::TempCollection::GetList<value_type>();
            for (const auto& item : coll) {
                _list->Add(item);
            }
            Step();
        }

        void Step() {
            const auto count = static_cast<std::int32_t>(_list->Count());
            if (_i >= count || _i >= _limit) {
                _list.reset();  // back to the pool
                return;
            }
            _j = static_cast<std::size_t>(_rng->Next(_i, count));
        }

        Collections::TempPtr<Collections::TempList<value_type>> _list;
        IRandom* _rng = nullptr;
        std::int64_t _limit = 0;
        std::int32_t _i = 0;
        std::size_t _j = 0;
    };

    iterator begin() const { return iterator(_coll, _rng, _limit); }
    std::default_sentinel_t end() const { return {}; }

private:
    Sequence _coll;  // a reference for an lvalue argument, an owned copy for a temporary
    IRandom* _rng;
    std::int64_t _limit;
};

}  // namespace Details

// [SECTION] In-place shuffles (swap-with-any: n draws of rng.Next(n), not uniform)

/// Any list with size() and operator[] (std::vector, std::array, std::deque...).
template <class List>
    requires Details::IndexableList<List>
void Shuffle(List& lst, IRandom* rng = nullptr) {
    Details::SwapWithAny(static_cast<std::int32_t>(lst.size()), rng,
                         [&lst](std::size_t a, std::size_t b) {
                             using std::swap;
                             swap(lst[a], lst[b]);
                         });
}

/// A span over any contiguous storage.
template <class T>
void Shuffle(std::span<T> arr, IRandom* rng = nullptr) {
    Shuffle<std::span<T>>(arr, rng);
}

/// A built-in one-dimensional array.
template <class T, std::size_t N>
void Shuffle(T (&arr)[N], IRandom* rng = nullptr) {
    Shuffle(std::span<T>(arr), rng);
}

/// A built-in two-dimensional array of R rows: flat index k is element [k mod R][k div R], so
/// the walk runs down the first column, then the second, and so on.
template <class T, std::size_t R, std::size_t C>
void Shuffle(T (&arr)[R][C], IRandom* rng = nullptr) {
    Details::SwapWithAny(static_cast<std::int32_t>(R * C), rng, [&arr](std::size_t a, std::size_t b) {
        using std::swap;
        swap(arr[a % R][a / R], arr[b % R][b / R]);
    });
}

// [SECTION] Lazy shuffle and picks

/// The items of coll in random order, lazily: nothing is copied or drawn until the sequence
/// is walked, and each walk starts afresh. A temporary argument is kept inside the result.
template <std::ranges::input_range Sequence>
auto Shuffled(Sequence&& coll, IRandom* rng = nullptr) {
    return Details::ShuffledSequence<Sequence>(std::forward<Sequence>(coll), rng,
                                               std::numeric_limits<std::int64_t>::max());
}

/// The first count items of `Shuffled(lst, rng)`, lazily: count distinct positions. The count
/// must be an int, so that a default value of another type selects the single pick.
template <std::ranges::input_range Sequence, std::same_as<int> Count>
auto PickRandom(Sequence&& lst, Count count, IRandom* rng = nullptr) {
    return Details::ShuffledSequence<Sequence>(std::forward<Sequence>(lst), rng, count);
}

/// One random item of lst, or defaultValue when it is empty (then no draw). An indexable list
/// costs one draw in [0, count); any other sequence is buffered first. (For lists of int use
/// the form without defaultValue, since an int second argument is the count.)
template <std::ranges::input_range Sequence>
    requires(!std::same_as<std::ranges::range_value_t<Sequence>, int>)
std::ranges::range_value_t<Sequence> PickRandom(const Sequence& lst,
                                                const std::ranges::range_value_t<Sequence>& defaultValue,
                                                IRandom* rng = nullptr) {
    using T = std::ranges::range_value_t<Sequence>;
    if constexpr (std::ranges::random_access_range<const Sequence> &&
                  std::ranges::sized_range<const Sequence>) {
        const auto count = static_cast<std::int32_t>(std::ranges::size(lst));
        if (count == 0) {
            return defaultValue;
        }
        const std::int32_t index = RandomUtil::Range(Details::OrStandard(rng), count, 0);
        return std::ranges::begin(lst)[index];
    } else {
        for (const T& item : PickRandom(lst, 1, rng)) {
            return item;
        }
        return defaultValue;
    }
}

/// One random item of lst, or a value-initialised item when it is empty (then no draw).
template <std::ranges::input_range Sequence>
std::ranges::range_value_t<Sequence> PickRandom(const Sequence& lst, IRandom* rng = nullptr) {
    using T = std::ranges::range_value_t<Sequence>;
    if constexpr (std::ranges::random_access_range<const Sequence> &&
                  std::ranges::sized_range<const Sequence>) {
        const auto count = static_cast<std::int32_t>(std::ranges::size(lst));
        if (count == 0) {
            return T{};
        }
        return std::ranges::begin(lst)[RandomUtil::Range(Details::OrStandard(rng), count, 0)];
    } else {
        for (const T& item : PickRandom(lst, 1, rng)) {
            return item;
        }
        return T{};
    }
}

/// One item chosen with probability proportional to weightPredicate(item). An item of weight
/// +infinity is returned at once (no draw); weights <= 0 or NaN are never chosen unless no
/// weight is positive, when the first item is returned. An empty lst gives a value-initialised
/// item with no draw. One float draw otherwise.
template <std::ranges::input_range Sequence, class Weight>
    requires std::is_invocable_r_v<float, Weight&, const std::ranges::range_value_t<Sequence>&>
std::ranges::range_value_t<Sequence> PickRandom(const Sequence& lst, Weight weightPredicate,
                                                IRandom* rng = nullptr) {
    using T = std::ranges::range_value_t<Sequence>;
    if constexpr (!(std::ranges::random_access_range<const Sequence> &&
                    std::ranges::sized_range<const Sequence>)) {
        auto buffered = Collections::TempCollection::GetList<T>();
        for (const T& item : lst) {
            buffered->Add(item);
        }
        return PickRandom(std::as_const(buffered->Items()), weightPredicate, rng);
    } else {
        const auto count = static_cast<std::size_t>(std::ranges::size(lst));
        if (count == 0) {
            return T{};
        }
        const auto item = [&lst](std::size_t index) -> const T& {
            return std::ranges::begin(lst)[static_cast<std::ptrdiff_t>(index)];
        };
        auto weights = Collections::TempCollection::GetList<float>(count);
        float sum = 0.0f;
        for (std::size_t i = 0; i < count; ++i) {
            const float w = static_cast<float>(weightPredicate(item(i)));
            if (w == std::numeric_limits<float>::infinity()) {
                return item(i);
            }
            if (w >= 0.0f) {  // false for NaN
                sum += w;
            }
            weights->Add(w);
        }
        const float r = Details::OrStandard(rng).Next();
        float total = 0.0f;
        for (std::size_t i = 0; i < count; ++i) {
            const float w = (*weights)[i];
            if (!(w > 0.0f)) {
                continue;  // zero, negative or NaN
            }
            total += w / sum;
            if (r <= total) {
                return item(i);
            }
        }
        // Rounding left r above the last total, or no weight was positive.
        std::size_t last = count - 1;
        while (last > 0 && !((*weights)[last] > 0.0f)) {
            --last;
        }
        return item(last);
    }
}

}  // namespace Quor::Utils::ArrayUtil
