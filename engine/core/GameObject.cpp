/*
 * Builds a scene object around its node and passes changes of activity and components on to its
 * scene. The constructor and `AddComponent` both go through `Attach`, so the node is an ordinary
 * component that happens to be first in the list.
 */
#include "engine/core/GameObject.h"

#include <stdexcept>

#include "engine/EngineConfig.h"
#include "engine/core/Scene.h"

namespace Engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    auto node = std::make_unique<Transform>();
    transform_ = node.get();
    Attach(std::move(node));
}

GameObject::~GameObject() {
    MarkDestroyed();
    for (auto& component : components_) {
        component->MarkDestroyed();
    }
}

void GameObject::layer_set(int value) {
    if (value < 0 || value >= Config::kLayerCount) {
        throw std::invalid_argument("layer");
    }
    layer_ = value;
}

bool GameObject::destroyPending() const {
    // Starts at this object's own node and climbs to the root, so a child counts as pending when
    // only its grandparent was marked.
    for (const Transform* at = transform_; at != nullptr; at = at->parent()) {
        if (at->gameObject().destroyPending_ || at->gameObject().destroying_) {
            return true;
        }
    }
    return false;
}

void GameObject::SetActive(bool value) {
    if (value == activeSelf_) {
        return;
    }
    activeSelf_ = value;
    scene_->RefreshActive(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    if (component == nullptr) {
        throw std::invalid_argument("component");
    }
    if (destroying_) {
        throw std::logic_error("cannot add a component to '" + name_ + "' while it is being destroyed");
    }
    // The scene is told last, once the component has its owner and its place in the list.
    component->owner_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    scene_->OnAttached(attached);
    return attached;
}

}  // namespace Engine
