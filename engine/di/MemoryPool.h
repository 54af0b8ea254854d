// A pool of scene components for reuse: items are switched off while idle and on when handed
// out, and the pool grows when empty. Start with `Spawn` and `Despawn`; subclass and override
// `OnSpawned` to reset an item each time it is handed out.
//
//   Engine::MemoryPool<Spark> sparks({.initialSize = 5, .expand = Expand::Double},
//       [&] { return container.InstantiatePrefabForComponent<Spark>(sparkTemplate); });
#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"
#include "engine/di/Container.h"

namespace Engine {

struct MemoryPoolSettings {
    enum class Expand { OneAtATime, Double };
    /// Items made when the pool is built.
    int initialSize = 0;
    /// How an empty pool grows: one item, or as many as it already holds (at least one).
    Expand expand = Expand::OneAtATime;
};

template <class T>
class MemoryPool {
public:
    /// Makes one new item (instantiated and injected); nullptr is an error.
    using ItemFactory = std::function<T*()>;

    MemoryPool(MemoryPoolSettings settings, ItemFactory factory)
        : settings_(settings), factory_(std::move(factory)) {
        if (!factory_) {
            throw std::invalid_argument("factory");
        }
        Grow(settings_.initialSize);
    }
    virtual ~MemoryPool() = default;
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    /// An idle item, switched on; the pool grows first when none is idle.
    T& Spawn() {
        Prune();
        if (inactive_.empty()) {
            const int total = numTotal();
            Grow(settings_.expand == MemoryPoolSettings::Expand::Double ? std::max(1, total) : 1);
        }
        T* item = inactive_.back().get();
        inactive_.pop_back();
        active_.emplace_back(*item);
        item->gameObject().SetActive(true);
        OnSpawned(*item);
        return *item;
    }

    /// Takes an item back and switches it off. std::logic_error for an item not handed out here.
    void Despawn(T& item) {
        auto found = std::find_if(active_.begin(), active_.end(), [&](const WeakRef<T>& each) { return each.get() == &item; });
        if (found == active_.end()) {
            throw std::logic_error("'" + item.name() + "' was not handed out by this pool");
        }
        active_.erase(found);
        OnDespawned(item);
        item.gameObject().SetActive(false);
        inactive_.emplace_back(item);
    }

    /// Destroys every item (now) and empties the pool.
    void Clear() {
        for (auto* list : {&active_, &inactive_}) {
            for (const auto& item : *list) {
                if (T* alive = item.get()) {
                    alive->scene().DestroyImmediate(alive->gameObject());
                }
            }
            list->clear();
        }
    }

    int numActive() const { return CountAlive(active_); }
    int numInactive() const { return CountAlive(inactive_); }
    int numTotal() const { return numActive() + numInactive(); }

protected:
    /// Called each time an item is handed out, after it was switched on.
    virtual void OnSpawned(T& item) { (void)item; }
    /// Called each time an item is taken back, before it is switched off.
    virtual void OnDespawned(T& item) { (void)item; }

private:
    void Grow(int count) {
        for (int i = 0; i < count; ++i) {
            T* item = factory_();
            if (item == nullptr) {
                throw std::logic_error("the item factory of a memory pool returned nothing");
            }
            item->gameObject().SetActive(false);
            inactive_.emplace_back(*item);
        }
    }
    // Items destroyed from outside drop out of the pool.
    void Prune() {
        std::erase_if(active_, [](const WeakRef<T>& each) { return !each; });
        std::erase_if(inactive_, [](const WeakRef<T>& each) { return !each; });
    }
    static int CountAlive(const std::vector<WeakRef<T>>& items) {
        return static_cast<int>(std::count_if(items.begin(), items.end(), [](const WeakRef<T>& each) { return static_cast<bool>(each); }));
    }

    MemoryPoolSettings settings_;
    ItemFactory factory_;
    std::vector<WeakRef<T>> active_;
    std::vector<WeakRef<T>> inactive_;
};

}  // namespace Engine
