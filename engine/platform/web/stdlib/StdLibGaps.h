// Web build only, included before every C++ source: the C++20 pieces the code uses that the web's
// standard library (libc++ 13) lacks. Each follows the standard's contract for the uses here; the
// desktop build never sees this file.
#pragma once

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>

namespace std {

// [SECTION] <bit>: bit_cast
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

// [SECTION] <compare>: three_way_comparable
template <class T, class Cat = partial_ordering>
concept three_way_comparable = requires(const remove_reference_t<T>& a, const remove_reference_t<T>& b) {
    { a <=> b } -> convertible_to<Cat>;
    { a < b } -> convertible_to<bool>;
    { a == b } -> convertible_to<bool>;
};

// [SECTION] <algorithm>: ranges::find, ranges::equal, ranges::all_of
namespace ranges {

struct StdLibGapsFind {
    template <input_iterator I, sentinel_for<I> S, class T, class Proj = identity>
    constexpr I operator()(I first, S last, const T& value, Proj proj = {}) const {
        for (; first != last; ++first) {
            if (std::invoke(proj, *first) == value) break;
        }
        return first;
    }
    template <input_range R, class T, class Proj = identity>
    constexpr borrowed_iterator_t<R> operator()(R&& r, const T& value, Proj proj = {}) const {
        return (*this)(ranges::begin(r), ranges::end(r), value, std::ref(proj));
    }
};
inline constexpr StdLibGapsFind find{};

struct StdLibGapsEqual {
    template <input_range R1, input_range R2, class Pred = ranges::equal_to>
    constexpr bool operator()(R1&& a, R2&& b, Pred pred = {}) const {
        auto i = ranges::begin(a);
        auto j = ranges::begin(b);
        for (; i != ranges::end(a) && j != ranges::end(b); ++i, ++j) {
            if (!std::invoke(pred, *i, *j)) return false;
        }
        return i == ranges::end(a) && j == ranges::end(b);
    }
};
inline constexpr StdLibGapsEqual equal{};

struct StdLibGapsAllOf {
    template <input_range R, class Pred>
    constexpr bool operator()(R&& r, Pred pred) const {
        for (auto&& item : r) {
            if (!std::invoke(pred, item)) return false;
        }
        return true;
    }
};
inline constexpr StdLibGapsAllOf all_of{};

}  // namespace ranges

// [SECTION] <charconv>: floating-point from_chars and shortest to_chars
namespace stdlib_gaps {

template <class F>
from_chars_result FloatFromChars(const char* first, const char* last, F& value) {
    // Like from_chars: no leading space or '+', and no hexadecimal prefix in the general format.
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || std::isspace(static_cast<unsigned char>(*digits)) || *digits == '+') {
        return {first, errc::invalid_argument};
    }
    std::string text(first, last);
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        text.resize(static_cast<size_t>(digits - first) + 1);
    }
    char* end = nullptr;
    errno = 0;
    const long double parsed = std::strtold(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, errc::invalid_argument};
    }
    const char* stop = first + (end - text.c_str());
    const bool tooLarge = std::isfinite(parsed) && std::fabs(parsed) > static_cast<long double>(numeric_limits<F>::max());
    const bool tooSmall = parsed != 0 && std::fabs(parsed) < static_cast<long double>(numeric_limits<F>::denorm_min());
    if (tooLarge || tooSmall || (errno == ERANGE && !std::isfinite(static_cast<F>(parsed)))) {
        return {stop, errc::result_out_of_range};
    }
    value = static_cast<F>(parsed);
    return {stop, errc{}};
}

// The fewest significant digits that read back as the same value.
template <class F>
to_chars_result ShortestToChars(char* first, char* last, F value) {
    char text[64];
    int length = 0;
    for (int digits = 1; digits <= numeric_limits<F>::max_digits10; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (static_cast<F>(std::strtold(text, nullptr)) == value || !std::isfinite(value)) break;
    }
    if (length > last - first) {
        return {last, errc::value_too_large};
    }
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, errc{}};
}

}  // namespace stdlib_gaps

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return stdlib_gaps::FloatFromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return stdlib_gaps::FloatFromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return stdlib_gaps::ShortestToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return stdlib_gaps::ShortestToChars(first, last, value);
}

// [SECTION] <memory>: atomic<shared_ptr>
template <class T>
class atomic<shared_ptr<T>> {
public:
    constexpr atomic() noexcept = default;
    atomic(shared_ptr<T> value) noexcept : value_(std::move(value)) {}  // NOLINT: implicit, as std's
    atomic(const atomic&) = delete;
    atomic& operator=(const atomic&) = delete;

    shared_ptr<T> load(memory_order = memory_order_seq_cst) const noexcept {
        lock_guard lock(mutex_);
        return value_;
    }
    void store(shared_ptr<T> value, memory_order = memory_order_seq_cst) noexcept {
        lock_guard lock(mutex_);
        value_.swap(value);
    }
    shared_ptr<T> exchange(shared_ptr<T> value, memory_order = memory_order_seq_cst) noexcept {
        lock_guard lock(mutex_);
        value_.swap(value);
        return value;
    }
    bool compare_exchange_strong(shared_ptr<T>& expected, shared_ptr<T> desired,
                                 memory_order = memory_order_seq_cst) noexcept {
        lock_guard lock(mutex_);
        if (value_ == expected) {
            value_.swap(desired);
            return true;
        }
        expected = value_;
        return false;
    }
    bool compare_exchange_weak(shared_ptr<T>& expected, shared_ptr<T> desired,
                               memory_order order = memory_order_seq_cst) noexcept {
        return compare_exchange_strong(expected, std::move(desired), order);
    }
    operator shared_ptr<T>() const noexcept { return load(); }  // NOLINT: implicit, as std's
    void operator=(shared_ptr<T> value) noexcept { store(std::move(value)); }

private:
    mutable mutex mutex_;
    shared_ptr<T> value_;
};

}  // namespace std
