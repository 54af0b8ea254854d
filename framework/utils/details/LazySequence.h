// Internal: a sequence computed step by step while it is enumerated; each enumeration starts
// afresh from `start`, which returns the step function of one walk.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

namespace Quor::Utils::Details {

template <class T>
class LazySequence {
public:
    /// Yields the next item, or none at the end.
    using Step = std::function<std::optional<T>()>;
    using Start = std::function<Step()>;

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        iterator() = default;
        explicit iterator(Step step) : step_(std::move(step)) { current_ = step_(); }
        const T& operator*() const { return *current_; }
        iterator& operator++() {
            current_ = step_();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& it, std::default_sentinel_t) { return !it.current_.has_value(); }

    private:
        Step step_;
        std::optional<T> current_;
    };

    explicit LazySequence(Start start) : start_(std::move(start)) {}

    iterator begin() const { return iterator(start_()); }
    std::default_sentinel_t end() const { return {}; }

private:
    Start start_;
};

}  // namespace Quor::Utils::Details
