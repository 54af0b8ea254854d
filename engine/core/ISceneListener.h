// Observer of a scene's components and objects, for facilities that keep their own state per
// component (physics bodies, draw lists). Start with `Scene::AddListener`.
#pragma once

namespace Engine {

class Component;
class GameObject;

class ISceneListener {
public:
    virtual ~ISceneListener() = default;
    /// A component was attached (after its own `OnAttached`, before its creation callback).
    virtual void OnComponentAdded(Component& component) { (void)component; }
    /// A component is about to go (also as part of its object's destruction).
    virtual void OnComponentRemoving(Component& component) { (void)component; }
    /// An object is about to be destroyed; its components were already reported removed.
    virtual void OnGameObjectDestroying(GameObject& gameObject) { (void)gameObject; }
    /// An object's `activeInHierarchy` changed.
    virtual void OnActiveChanged(GameObject& gameObject, bool active) {
        (void)gameObject;
        (void)active;
    }
};

}  // namespace Engine
