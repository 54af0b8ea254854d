// Makes behaviours by copying object templates through the container, so every copy is injected
// before its creation callbacks. Start with `Create<T>("Ball")`: the resource service finds the
// template under its behaviour folder ("Prefabs/Game/" in the game) and keeps it cached.
//
//   auto* pad = factory.Create<HelixPad>("helixpads/" + info.prefab);
#pragma once

#include <fmt/format.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/di/Container.h"
#include "framework/resource/IResourceService.h"

namespace Quor::World {

class BhvFactoryByPrefab {
public:
    /// `container` builds and injects the copies; once it is gone (its scene ended) `Create`
    /// refuses with std::logic_error instead of reaching it.
    BhvFactoryByPrefab(Engine::Container& container, std::shared_ptr<Resource::IResourceService> resourceService)
        : container_(container), resourceService_(std::move(resourceService)) {
        if (!resourceService_) {
            throw std::invalid_argument("resourceService");
        }
    }
    virtual ~BhvFactoryByPrefab() = default;

    /// A copy of the template `LoadBehaviour(prefab)` finds, injected; its root's first `T`, or
    /// none. std::invalid_argument naming `prefab` (after the resource service's load error) when
    /// there is no such template; nothing is created then.
    template <class T>
    T* Create(const std::string& prefab) {
        std::shared_ptr<Engine::Template> original = resourceService_->LoadBehaviour<Engine::Template>(prefab);
        if (!original) {
            throw std::invalid_argument(fmt::format("prefab: no object template {0}", prefab));
        }
        return Create<T>(*original);
    }
    /// A new object from the template `prefab`, injected, at the template's own placement; its
    /// root's first `T`, or none.
    template <class T>
    T* Create(const Engine::Template& prefab) {
        return container().InstantiatePrefabForComponent<T>(prefab);
    }
    /// A copy of the scene object `prefab`, injected, at the original's placement.
    template <class T>
    T* Create(const Engine::GameObject& prefab) {
        return container().InstantiatePrefabForComponent<T>(prefab);
    }
    /// The same with the object of the template component `prefab`.
    template <class T>
    T* Create(const T& prefab) {
        return Create<T>(prefab.gameObject());
    }
    /// The same, placing the copy at `position` with no rotation.
    template <class T>
    T* Create(const T& prefab, const glm::vec3& position) {
        return container().InstantiatePrefabForComponent<T>(prefab.gameObject(), position,
                                                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

    Engine::Container& container() const { return Engine::ReachContainer(container_, "BhvFactoryByPrefab"); }
    Resource::IResourceService& resourceService() const { return *resourceService_; }

private:
    Engine::WeakRef<Engine::Container> container_;
    std::shared_ptr<Resource::IResourceService> resourceService_;
};

}  // namespace Quor::World
