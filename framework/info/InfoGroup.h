// A read-only, typed view of one group of records held by the record service (list form).
// Start with iteration: `for (const auto& pad : group)` yields std::shared_ptr<T>.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>

#include "framework/info/InfoTable.h"

namespace Quor::Info {

/// Empty (false) when the lookup found nothing. Two views of the same group share `list()`.
template <class T>
class InfoGroup {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::shared_ptr<T>;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::shared_ptr<T>;

        iterator() = default;
        explicit iterator(InfoList::const_iterator at) : at_(at) {}
        std::shared_ptr<T> operator*() const { return std::static_pointer_cast<T>(*at_); }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++at_;
            return before;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.at_ == b.at_; }

    private:
        InfoList::const_iterator at_{};
    };

    InfoGroup() = default;
    explicit InfoGroup(const InfoList* list) : list_(list) {}

    explicit operator bool() const { return list_ != nullptr; }
    std::size_t size() const { return list_ ? list_->size() : 0; }
    bool empty() const { return size() == 0; }
    std::shared_ptr<T> operator[](std::size_t index) const { return std::static_pointer_cast<T>((*list_)[index]); }
    iterator begin() const { return list_ ? iterator(list_->begin()) : iterator(); }
    iterator end() const { return list_ ? iterator(list_->end()) : iterator(); }

    /// The stored list itself (null when empty-handed).
    const InfoList* list() const { return list_; }

private:
    const InfoList* list_ = nullptr;
};

}  // namespace Quor::Info
