// The random list extensions: an in-place Fisher–Yates shuffle and a random element.
// Start with `ListEx::Shuffle(list)`; both take an optional `IRandom*` (null: the standard source).
#pragma once

#include "framework/utils/IRandom.h"
#include "framework/utils/RandomUtil.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace Quor::Utils::ListEx {

/// Fisher–Yates in place, walking from the last position down to 1: count - 1 draws of
/// rng.Next(0, n). Works on any list with size() and operator[] (std::vector, std::array...).
template <class List>
void Shuffle(List& list, IRandom* rng = nullptr) {
    IRandom& source = rng != nullptr ? *rng : RandomUtil::Standard();
    auto n = static_cast<std::int32_t>(list.size());
    while (n > 1) {
        const std::int32_t k = RandomUtil::RangeInt(source, n, 0);
        --n;
        using std::swap;
        swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
}

/// One element drawn in [0, count), or a value-initialised T for an empty list (no draw).
template <class List>
auto Random(const List& list, IRandom* rng = nullptr) -> typename List::value_type {
    if (list.size() == 0) {
        return typename List::value_type{};
    }
    IRandom& source = rng != nullptr ? *rng : RandomUtil::Standard();
    const auto index = RandomUtil::Range(source, static_cast<std::int32_t>(list.size()), 0);
    return list[static_cast<std::size_t>(index)];
}

}  // namespace Quor::Utils::ListEx
