// One pool of reusable scene components per template name, built on the container's memory
// pools; items are made by a SinglePrefabFactory and reset with `Reinitialize()` when handed out.
// Start with `Spawn(name)` and `Despawn(item)`; a pool made on demand holds `defaultCount` items
// and doubles when empty.
//
//   MultiPrefabPool<Spark> sparks(container, "Effects", 5);
//   Spark* s = sparks.Spawn("Prefabs/Effects/Spark");  ...  sparks.Despawn(s);
#pragma once

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/di/MemoryPool.h"
#include "framework/world/IPrefabPoolNode.h"
#include "framework/world/SinglePrefabFactory.h"

namespace Quor::Injection {

template <class TValue, class TFactory = SinglePrefabFactory<TValue>>
class MultiPrefabPool {
    static_assert(std::is_base_of_v<IPrefabPoolNode, TValue>, "pool items implement IPrefabPoolNode");

public:
    /// The container's memory pool whose hand-out also calls the item's `Reinitialize()`.
    class PoolNode : public Engine::MemoryPool<TValue> {
    public:
        PoolNode(Engine::MemoryPoolSettings settings, std::shared_ptr<TFactory> factory)
            : Engine::MemoryPool<TValue>(settings, [factory] { return factory->Create(); }) {}

    protected:
        void OnSpawned(TValue& item) override { item.Reinitialize(); }
    };

    /// Pools made on demand hold 5 items at first and go at the top of the scene.
    explicit MultiPrefabPool(Engine::Container& container) : container_(container) {}
    /// Pools made on demand hold `count` items at first, under the object named `underTransform`.
    MultiPrefabPool(Engine::Container& container, std::string underTransform, int count)
        : container_(container), defaultUnderTransform_(std::move(underTransform)), defaultCount_(count) {}

    /// Makes the pool of `prefab` with `count` items under the scene object named
    /// `underTransform` (empty: top level); nothing when it exists. std::invalid_argument naming
    /// `underTransform` when no such object is in the scene; the pool is not made then.
    void Register(const std::string& prefab, int count, const std::string& underTransform) {
        if (pools_.count(prefab) != 0) {
            return;
        }
        Engine::Transform* parent = nullptr;
        if (!underTransform.empty()) {
            Engine::GameObject* holder = container_.scene().Find(underTransform);
            if (!holder) {
                throw std::invalid_argument(fmt::format("underTransform: no scene object named {0}", underTransform));
            }
            parent = &holder->transform();
        }
        auto factory = container_.Instantiate<TFactory>(prefab, parent, container_);
        Engine::MemoryPoolSettings settings{count, Engine::MemoryPoolSettings::Expand::Double};
        pools_.emplace(prefab, container_.Instantiate<PoolNode>(settings, factory));
    }

    /// An item of `prefab`'s pool (made on demand), reinitialised, with its `prefab` set.
    TValue* Spawn(const std::string& prefab) {
        TValue& item = PoolOf(prefab).Spawn();
        item.prefab_set(prefab);
        return &item;
    }
    /// Gives `value` back to the pool named by its `prefab` (made on demand); nothing for none.
    /// The memory pool's std::logic_error for an item it did not hand out.
    void Despawn(TValue* value) {
        if (value) {
            PoolOf(value->prefab()).Despawn(*value);
        }
    }

    /// The pools by template name.
    const std::unordered_map<std::string, std::shared_ptr<PoolNode>>& pools() const { return pools_; }
    const std::string& defaultUnderTransform() const { return defaultUnderTransform_; }
    int defaultCount() const { return defaultCount_; }

private:
    PoolNode& PoolOf(const std::string& prefab) {
        Register(prefab, defaultCount_, defaultUnderTransform_);
        return *pools_.at(prefab);
    }

    Engine::Container& container_;
    std::string defaultUnderTransform_;
    int defaultCount_ = 5;
    std::unordered_map<std::string, std::shared_ptr<PoolNode>> pools_;
};

}  // namespace Quor::Injection
