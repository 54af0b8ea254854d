// The base of everything attached to a scene object: nodes, behaviours, colliders, renderers.
// Start with `GameObject::AddComponent<T>()`; override `OnAttached`/`OnDetaching` in an engine
// facility that must set up or tear down its own state (a physics body, a draw item).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WeakRef.h"

namespace Engine {

class GameObject;
class Transform;
class Scene;
class Time;

class Component : public Lifetime {
public:
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    /// The object this component is attached to.
    GameObject& gameObject() const { return *owner_; }
    /// The node of that object.
    Transform& transform() const;
    /// The scene the object lives in.
    Scene& scene() const;
    /// The clock of the running engine.
    const Time& time() const;

    /// Name and tag of the owning object.
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    /// First component of type T on the same object, or nullptr.
    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;
    /// A copy (deep copy of an object) starts unattached, with a life of its own.
    Component(const Component& other) : Lifetime(other) {}

    /// Called right after the component is attached, before any creation callback and before
    /// scene listeners hear of it. Engine facilities register their own state here.
    virtual void OnAttached() {}
    /// Called right before the component is removed, also when its object is destroyed; the
    /// object and its node are still intact.
    virtual void OnDetaching() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
};

}  // namespace Engine
