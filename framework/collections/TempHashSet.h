// A pooled temporary hash set: borrow with `GetSet`, use it within one operation, and let the
// handle go to clear it and return it to the pool of its element type.
// Start with `TempHashSet<T>::GetSet()`.
//
// Each set keeps its nodes in a memory pool of its own, so a set reused at a steady size
// allocates nothing. Sets are not trimmed when they come back.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <memory_resource>
#include <ranges>
#include <span>
#include <stdexcept>
#include <unordered_set>

#include "framework/collections/ITempCollection.h"
#include "framework/collections/LightEnumerator.h"
#include "framework/collections/ObjectCachePool.h"
#include "framework/collections/TempPtr.h"

namespace Quor::Collections {

template <class T>
class TempHashSet final : public ITempCollection<T> {
public:
    using Handle = TempPtr<TempHashSet>;
    using Set = std::pmr::unordered_set<T>;

    /// An empty set, from the pool when one is idle.
    static Handle GetSet() { return Handle(Pool().GetInstance().release()); }

    /// A set holding the items of `e`.
    template <std::ranges::input_range Sequence>
    static Handle GetSet(Sequence&& e) {
        std::unique_ptr<TempHashSet> set;
        if (!Pool().TryGetInstance(set)) {
            set.reset(new TempHashSet());
        }
        LightEnumerator<std::remove_reference_t<Sequence>> walk(e);
        while (walk.MoveNext()) {
            set->items_.insert(walk.Current());
        }
        return Handle(set.release());
    }

    /// The pool of idle sets of this element type.
    static ObjectCachePool<TempHashSet>& Pool() {
        // Never destroyed, so a set given back during shutdown still finds its pool.
        static auto* const pool =
            new ObjectCachePool<TempHashSet>(-1, [] { return std::unique_ptr<TempHashSet>(new TempHashSet()); });
        return *pool;
    }

    void Add(const T& item) override { items_.insert(item); }
    /// Adds `item`; false if it was already there.
    bool Insert(const T& item) { return items_.insert(item).second; }
    bool Remove(const T& item) override { return items_.erase(item) > 0; }
    bool Contains(const T& item) const override { return items_.contains(item); }
    std::size_t Count() const override { return items_.size(); }
    void Clear() override { items_.clear(); }
    void CopyTo(std::span<T> destination) const override {
        if (destination.size() < items_.size()) {
            throw std::length_error("TempHashSet.CopyTo: destination is shorter than the set");
        }
        std::copy(items_.begin(), items_.end(), destination.begin());
    }
    void ForEach(const std::function<void(const T&)>& visit) const override {
        for (const T& item : items_) {
            visit(item);
        }
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    /// The underlying set, for algorithms.
    Set& Items() { return items_; }
    const Set& Items() const { return items_; }

private:
    friend struct TempAccess;

    TempHashSet() = default;

    void Dispose() override {
        items_.clear();
        Pool().Release(std::unique_ptr<TempHashSet>(this));  // destroyed when the pool is full
    }

    std::pmr::unsynchronized_pool_resource nodes_;  // declared first: the set returns nodes to it
    Set items_{&nodes_};
};

}  // namespace Quor::Collections
