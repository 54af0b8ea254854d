// A scene object: name, tag, layer, active flag, a node (`Transform`) and its components.
// Start with `Scene::CreateGameObject`, then `AddComponent<T>()` and `GetComponent<T>()`.
// Objects are owned by their scene; hold a `WeakRef<GameObject>` where one may outlive a frame.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakRef.h"

namespace Engine {

class Scene;

class GameObject final : public Lifetime {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // [SECTION] Identity
    const std::string& name() const { return name_; }
    void name_set(std::string value) { name_ = std::move(value); }
    const std::string& tag() const { return tag_; }
    void tag_set(std::string value) { tag_ = std::move(value); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer number, 0 .. Config::kLayerCount - 1.
    int layer() const { return layer_; }
    /// std::invalid_argument ("layer") outside 0 .. Config::kLayerCount - 1.
    void layer_set(int value);

    // [SECTION] Activity
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and under active parents: only then its behaviours get callbacks.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs creation and enable callbacks below; deactivating runs `OnDisable` and
    /// stops the routines hosted below.
    void SetActive(bool value);
    /// True once `Scene::Destroy` was asked for this object or one of its present parents, or
    /// while it is being destroyed.
    bool destroyPending() const;
    /// How many objects its scene had made before it: objects compare by creation with it.
    std::uint64_t creationNumber() const { return creation_; }

    // [SECTION] Node and scene
    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    // [SECTION] Components
    /// Constructs a T on this object. Its creation callbacks run at once when the object is
    /// active (or when the scene's creation hold ends, see `Scene::HoldCreation`).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "T must derive from Engine::Component");
        static_assert(!std::is_same_v<T, Transform>, "every object already has a Transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }
    /// Attaches a component built elsewhere (the component registry does this).
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    /// First component of type T (or derived), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                out.push_back(typed);
            }
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    /// First T on this object or below it, depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_) {
            if (T* own = GetComponent<T>()) {
                return own;
            }
        }
        for (const Transform* child : transform_->children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    /// First T on this object or above it, or nullptr.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* node = transform_; node != nullptr; node = node->parent()) {
            if (T* found = node->gameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    /// Every component in the order added; the node comes first.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    GameObject(Scene& scene, std::string name);
    Component& Attach(std::unique_ptr<Component> component);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || activeInHierarchy_) {
            GetComponents(out);
        }
        for (const Transform* child : transform_->children()) {
            child->gameObject().CollectInChildren(out, includeInactive);
        }
    }

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;  ///< Destroy asked for this very object
    bool destroying_ = false;
    bool survivesLoad_ = false;
    bool hiddenFromLookup_ = false;  ///< of a scene being replaced while the next one is built
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::list<std::unique_ptr<GameObject>>::iterator place_;  ///< its entry in the scene's list
    std::uint64_t creation_ = 0;                             ///< the scene's count at its creation
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace Engine
