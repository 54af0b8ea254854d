// Internal to the streamers: which field types are written as a count byte and their elements.
#pragma once

#include <vector>

namespace Quor::Base::Details {

template <class T>
inline constexpr bool IsStreamList = false;
template <class E, class A>
inline constexpr bool IsStreamList<std::vector<E, A>> = true;

}  // namespace Quor::Base::Details
