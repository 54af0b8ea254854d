// A closed interval [first, last] over any ordered type; it does not require first <= last.
// Start with `IsValid` and `ContainsValue`; containment tests between ranges need both valid.
//
//   Range<int> r(3, 7);   // r.ToString() == "[3-7]"
//   r.ContainsValue(7);   // true: both ends are inclusive
#pragma once

#include <fmt/format.h>

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace Quor::Base {

template <std::three_way_comparable T>
class Range {
public:
    using value_type = T;

    Range() = default;
    Range(T first, T last) : first_(std::move(first)), last_(std::move(last)) {}

    const T& first() const { return first_; }
    const T& last() const { return last_; }

    friend bool operator==(const Range& a, const Range& b) { return a.first_ == b.first_ && a.last_ == b.last_; }

    /// first <= last.
    bool IsValid() const { return first_ <= last_; }
    /// first <= value <= last.
    bool ContainsValue(const T& value) const { return first_ <= value && value <= last_; }
    /// Both ranges are valid and `range` holds this range's ends.
    bool IsInsideRange(const Range& range) const { return range.ContainsRange(*this); }
    /// Both ranges are valid and this range holds `range`'s ends.
    bool ContainsRange(const Range& range) const {
        return IsValid() && range.IsValid() && ContainsValue(range.first_) && ContainsValue(range.last_);
    }

    /// "[first-last]", each end in its own text form.
    std::string ToString() const { return fmt::format("[{0}-{1}]", first_, last_); }

    /// 8993 combined with the hashes of both ends, in 32-bit wrap-around arithmetic.
    std::int32_t GetHashCode() const {
        std::uint32_t h = static_cast<std::uint32_t>(std::hash<T>{}(first_)) * 23u + 8993u;
        h += static_cast<std::uint32_t>(std::hash<T>{}(last_));
        return static_cast<std::int32_t>(h);
    }

private:
    T first_{};
    T last_{};
};

}  // namespace Quor::Base

template <class T>
struct std::hash<Quor::Base::Range<T>> {
    std::size_t operator()(const Quor::Base::Range<T>& range) const noexcept {
        return static_cast<std::size_t>(range.GetHashCode());
    }
};
