// Behaviours made from object templates and kept for reuse: one BhvPool per template. An item
// that is done switches its own object off; the next `Get` of its template takes it back and
// hands it out again, so a template's few copies serve every later request.
// Start with `BhvPoolByPrefab<Spark> sparks(factory);` then `sparks.Get(prefab)`, and switch a
// spark's object off when it is over.
#pragma once

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Template.h"
#include "framework/base/TypeName.h"
#include "framework/world/BhvFactoryByPrefab.h"
#include "framework/world/BhvPool.h"

namespace Quor::World {

template <class T>
class BhvPoolByPrefab {
public:
    explicit BhvPoolByPrefab(std::shared_ptr<BhvFactoryByPrefab> factory) : factory_(std::move(factory)) {}

    /// A switched-off item of `prefab` switched on again, or a new injected copy of it.
    /// std::invalid_argument naming the template when its root has no T; nothing is kept then.
    T* Get(const Engine::Template& prefab) {
        auto entry = pools_.try_emplace(&prefab, [this, &prefab] {
            T* created = factory_->Create<T>(prefab);
            if (created == nullptr) {
                throw std::invalid_argument(
                    fmt::format("prefab: {0} has no {1} on its root", prefab.source(), Base::TypeName<T>()));
            }
            return created;
        }).first;
        BhvPool<T>& pool = entry->second;
        pool.ReclaimHidden();
        if (pool.inactives().empty()) {
            pool.Preserve(1);  // one more, without the pool's warning that it ran empty
        }
        return pool.Get();
    }

private:
    std::shared_ptr<BhvFactoryByPrefab> factory_;
    std::unordered_map<const Engine::Template*, BhvPool<T>> pools_;
};

}  // namespace Quor::World
