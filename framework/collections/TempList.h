// A pooled temporary list: borrow with `GetList`, fill and read within one operation, and let the
// handle go to clear it and return it to the pool of its element type.
// Start with `TempList<T>::GetList()`.
//
//   auto hits = TempList<Hit>::GetList();
//   hits->Add(hit);
//   for (const Hit& h : *hits) { ... }
//
// A returned list keeps at most 1024 bytes' worth of slots, and a list that keeps coming back
// small faces a stricter bound each time (the full bound, then a half, a third, then a
// quarter), so one large use does not pin memory. The pool of each element type keeps up to
// 1024 idle lists and is safe to use from any thread; a borrowed list belongs to its borrower.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <ranges>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/collections/ITempCollection.h"
#include "framework/collections/LightEnumerator.h"
#include "framework/collections/ObjectCachePool.h"
#include "framework/collections/TempPtr.h"

namespace Quor::Collections {

template <class T>
class TempList final : public ITempCollection<T> {
public:
    using Handle = TempPtr<TempList>;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    /// Bytes' worth of slots a returned list keeps at most.
    static constexpr std::size_t MAX_SIZE_INBYTES = 1024;

    /// An empty list, from the pool when one is idle.
    static Handle GetList() { return Handle(Pool().GetInstance().release()); }

    /// A list holding the items of `e` in order.
    template <std::ranges::input_range Sequence>
    static Handle GetList(Sequence&& e) {
        std::unique_ptr<TempList> list;
        if (!Pool().TryGetInstance(list)) {
            return Handle(new TempList(e));
        }
        list->AddAll(e);
        return Handle(list.release());
    }

    /// An empty list with room for at least `count` items.
    static Handle GetList(std::size_t count) {
        std::unique_ptr<TempList> list;
        if (!Pool().TryGetInstance(list)) {
            return Handle(new TempList(count));
        }
        if (list->Capacity() < count) {
            list->items_.reserve(count);
        }
        return Handle(list.release());
    }

    /// The pool of idle lists of this element type.
    static ObjectCachePool<TempList>& Pool() {
        // Never destroyed, so a list given back during shutdown still finds its pool.
        static auto* const pool = new ObjectCachePool<TempList>(-1, [] { return std::unique_ptr<TempList>(new TempList()); });
        return *pool;
    }

    void Add(const T& item) override { items_.push_back(item); }
    void Add(T&& item) { items_.push_back(std::move(item)); }
    bool Remove(const T& item) override {
        const auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) {
            return false;
        }
        items_.erase(it);
        return true;
    }
    /// Removes the item at `index`; std::out_of_range past the end.
    void RemoveAt(std::size_t index) {
        if (index >= items_.size()) {
            throw std::out_of_range(fmt::format("TempList.RemoveAt: index {0} is past the end ({1} items)", index,
                                                items_.size()));
        }
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    bool Contains(const T& item) const override { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
    std::size_t Count() const override { return items_.size(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void Clear() override { items_.clear(); }
    void CopyTo(std::span<T> destination) const override {
        if (destination.size() < items_.size()) {
            throw std::length_error("TempList.CopyTo: destination is shorter than the list");
        }
        std::copy(items_.begin(), items_.end(), destination.begin());
    }
    void ForEach(const std::function<void(const T&)>& visit) const override {
        for (const T& item : items_) {
            visit(item);
        }
    }

    T& operator[](std::size_t index) { return items_[index]; }
    const T& operator[](std::size_t index) const { return items_[index]; }
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    /// Slots allocated.
    std::size_t Capacity() const { return items_.capacity(); }
    /// The underlying vector, for algorithms; its storage stays the list's.
    std::vector<T>& Items() { return items_; }
    const std::vector<T>& Items() const { return items_; }

private:
    friend struct TempAccess;

    TempList() = default;
    explicit TempList(std::size_t count) { items_.reserve(count); }
    template <class Sequence>
    explicit TempList(Sequence& e) {
        if constexpr (std::ranges::sized_range<Sequence>) {
            items_.reserve(std::ranges::size(e));
        }
        AddAll(e);
    }

    template <class Sequence>
    void AddAll(Sequence& e) {
        LightEnumerator<std::remove_reference_t<Sequence>> walk(e);
        while (walk.MoveNext()) {
            items_.push_back(walk.Current());
        }
    }

    void Dispose() override {
        items_.clear();
        // Trimmed before it is given back: once in the pool, another thread may take it.
        const std::size_t allowed = maxCapacityOnRelease_ / static_cast<std::size_t>(std::min(version_, 4));
        if (items_.capacity() > allowed) {
            std::vector<T> trimmed;
            trimmed.reserve(allowed);
            items_.swap(trimmed);
            version_ = 1;
        } else {
            version_ = std::min(version_ + 1, 4);  // the bound stops tightening at a quarter
        }
        Pool().Release(std::unique_ptr<TempList>(this));  // destroyed when the pool is full
    }

    std::vector<T> items_;
    std::size_t maxCapacityOnRelease_ = MAX_SIZE_INBYTES / sizeof(T);
    int version_ = 1;  // consecutive returns without trimming, plus one (kept at most 4)
};

}  // namespace Quor::Collections
