// A cache of very small arrays (lengths 1 to 4) per element type, for passing a few values as an
// array without allocating each time. Start with `ArrayCache<T>::Temp(a, b)` and give the array
// back with `ReleaseTemp`; `Empty()` is the shared zero-length array.
//
//   auto pair = ArrayCache<int>::Temp(3, 4);
//   Use(pair);
//   ArrayCache<int>::ReleaseTemp(pair);   // the next Temp of two values reuses it
//
// At most one idle array of each length is kept; the cache is guarded by a lock per element type.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace Quor::Collections {

template <class T>
class ArrayCache {
public:
    /// The shared array of length 0.
    static const std::vector<T>& Empty() {
        static const std::vector<T> empty;
        return empty;
    }

    /// An array of the 1 to 4 given values, reusing the idle array of that length if there is one.
    template <class... Values>
        requires(sizeof...(Values) >= 1 && sizeof...(Values) <= 4)
    static std::vector<T> Temp(Values&&... values) {
        constexpr std::size_t length = sizeof...(Values);
        std::vector<T> array;
        {
            std::lock_guard lock(lock_);
            array = std::exchange(idle_[length - 1], {});
        }
        if (array.size() != length) {
            array = std::vector<T>(length);
        }
        std::size_t i = 0;
        ((array[i++] = T(std::forward<Values>(values))), ...);
        return array;
    }

    /// Sets every element of `arr` to its default value. An array of length 1 to 4 then becomes
    /// the idle array of its length (replacing any there) and `arr` is left empty; others stay.
    static void ReleaseTemp(std::vector<T>& arr) {
        std::fill(arr.begin(), arr.end(), T{});
        const std::size_t length = arr.size();
        if (length < 1 || length > idle_.size()) {
            return;
        }
        std::vector<T> replaced;
        {
            std::lock_guard lock(lock_);
            replaced = std::exchange(idle_[length - 1], std::exchange(arr, {}));
        }
    }

private:
    static inline std::mutex lock_;
    static inline std::array<std::vector<T>, 4> idle_;  // idle_[n - 1]: the idle array of length n, or empty
};

}  // namespace Quor::Collections
