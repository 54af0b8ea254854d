// Accessors on indexable lists (std::vector, std::array, std::deque): the last item and a
// bounds-checked read with a default. The random extensions are in ListExRandom.h.
#pragma once

#include <cstddef>
#include <stdexcept>

namespace Quor::Utils::ListEx {

/// The last item; an empty list throws std::out_of_range.
template <class List>
const typename List::value_type& Back(const List& list) {
    if (list.size() == 0) throw std::out_of_range("Back of an empty list");
    return list[list.size() - 1];
}

/// `list[index]` when index < count, else `defaultValue`; a negative index throws
/// std::out_of_range.
template <class List>
typename List::value_type Safe(const List& list, long long index,
                               typename List::value_type defaultValue = typename List::value_type{}) {
    if (index < 0) throw std::out_of_range("Safe with a negative index");
    if (static_cast<std::size_t>(index) < list.size()) return list[static_cast<std::size_t>(index)];
    return defaultValue;
}

}  // namespace Quor::Utils::ListEx
