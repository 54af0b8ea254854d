// An object that receives its collaborators from a container: the "injection operation".
// Start by deriving a component from it and resolving what it needs in `Inject`.
//
//   class Ball : public Engine::Behaviour, public Engine::IInjectable {
//       void Inject(Engine::Container& c) override { world_ = c.Resolve<IWorld>(); }
//   };
#pragma once

namespace Engine {

class Container;

class IInjectable {
public:
    virtual ~IInjectable() = default;
    /// Resolves and stores collaborators. Runs once, before the object's creation callback when
    /// the container instantiates it. A subclass calls its base's `Inject` first.
    virtual void Inject(Container& container) = 0;
    /// Runs once every object injected together with this one has been injected (the whole
    /// scene at a load, the whole copy at an instantiation), still before any creation
    /// callback: the place to read what other objects registered while they were injected
    /// (the screens with the screen service), whatever order the scene file lists them in.
    virtual void AfterInjection() {}
};

}  // namespace Engine
