// A scene object that makes itself known to its scene's container, so no installer has to
// search the scene for it. Start by deriving the component from it and binding in `BindSelf`.
//
//   class GameWorld : public Engine::Behaviour, public Engine::ISelfBinding, public IGameWorld, ... {
//       void BindSelf(Engine::Container& c) override { c.BindSceneObject<IGameWorld, ICameraHelper>(*this); }
//   };
#pragma once

namespace Engine {

class Container;

class ISelfBinding {
public:
    virtual ~ISelfBinding() = default;
    /// Binds this object into `container`. Runs when the object's scene loads (or its copy is
    /// made), after the scene's installers and before any object of it is injected.
    virtual void BindSelf(Container& container) = 0;
};

}  // namespace Engine
