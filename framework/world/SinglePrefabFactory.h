// Makes injected copies of one template, found by resource path, optionally under a parent node.
// Start with `Create()`; MultiPrefabPool builds one per template name.
#pragma once

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "framework/resource/IResourceService.h"

namespace Quor::Injection {

template <class TValue>
class SinglePrefabFactory {
public:
    /// `parent` may be none (top level); once `container` is gone `Create` refuses with
    /// std::logic_error.
    SinglePrefabFactory(std::string prefab, Engine::Transform* parent, Engine::Container& container)
        : prefab_(std::move(prefab)), parent_(parent), container_(container) {}
    virtual ~SinglePrefabFactory() = default;  // pools may take a derived factory

    /// A new injected copy of the template at `prefab` (the container's resource service loads
    /// it), under `parent` when there is one; its root's first `TValue`, or none.
    /// std::invalid_argument naming the path when there is no such template.
    TValue* Create() {
        Engine::Container& container = Engine::ReachContainer(container_, "SinglePrefabFactory");
        auto resources = container.Resolve<Resource::IResourceService>();
        std::shared_ptr<Engine::Template> original = resources->Load<Engine::Template>(prefab_);
        if (!original) {
            throw std::invalid_argument(fmt::format("prefab: no object template {0}", prefab_));
        }
        return container.InstantiatePrefabForComponent<TValue>(*original, parent_.get());
    }

    const std::string& prefab() const { return prefab_; }
    Engine::Transform* parent() const { return parent_.get(); }

private:
    std::string prefab_;
    Engine::WeakRef<Engine::Transform> parent_;
    Engine::WeakRef<Engine::Container> container_;
};

}  // namespace Quor::Injection
