// An allocation-free enumerator value: walks an indexable sequence by position (read live, so
// items added during the walk are visited), any other sequence by its own iterators.
// Start with `LightEnumerator(sequence)` and `while (e.MoveNext()) use(e.Current());`.
#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <ranges>
#include <stdexcept>

namespace Quor::Collections {

template <std::ranges::input_range Sequence>
class LightEnumerator {
public:
    using value_type = std::ranges::range_value_t<Sequence>;

    /// True when the sequence is walked by position.
    static constexpr bool ByIndex = std::ranges::random_access_range<Sequence> && std::ranges::sized_range<Sequence>;

    explicit LightEnumerator(Sequence& sequence) : e_(&sequence) {
        if constexpr (ByIndex) {
            index_ = 0;
        } else {
            position_ = std::ranges::begin(sequence);
        }
    }
    /// The same as the constructor.
    static LightEnumerator Create(Sequence& sequence) { return LightEnumerator(sequence); }

    /// Moves to the next item; false (and `Current` back to the default value) at the end.
    bool MoveNext() {
        if (e_ != nullptr) {
            if constexpr (ByIndex) {
                if (index_ >= 0 && static_cast<std::size_t>(index_) < std::ranges::size(*e_)) {
                    current_ = std::ranges::begin(*e_)[index_];
                    ++index_;
                    return true;
                }
            } else {
                if (position_ && *position_ != std::ranges::end(*e_)) {
                    current_ = **position_;
                    ++*position_;
                    return true;
                }
            }
        }
        current_ = value_type{};
        return false;
    }

    /// The item reached by the last successful `MoveNext`.
    const value_type& Current() const { return current_; }

    /// Forgets the sequence; `MoveNext` answers false from now on.
    void Dispose() {
        e_ = nullptr;
        current_ = value_type{};
        index_ = -1;
        position_.reset();
    }

    /// Not supported: throws std::logic_error.
    [[noreturn]] void Reset() { throw std::logic_error("LightEnumerator.Reset is not implemented"); }

private:
    Sequence* e_;
    value_type current_{};
    std::ptrdiff_t index_ = -1;  // >= 0 while walking by position
    std::optional<std::ranges::iterator_t<Sequence>> position_;
};

}  // namespace Quor::Collections
