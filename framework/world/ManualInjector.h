// A global access point to the container for objects it did not build (scene objects made by
// hand, plain objects). Start by letting the container inject one ManualInjector; then call
// `ManualInjector::Inject(object)` or `InjectSceneObject(go)` anywhere. The container is held
// weakly: once it is gone (its scene ended) the access point reads as empty again.
#pragma once

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/IInjectable.h"

namespace Quor::Injection {

class ManualInjector : public Engine::IInjectable {
public:
    /// The injection operation: remembers `container`.
    void Inject(Engine::Container& container) override { ManualInjector_(container); }
    /// Remembers `container` for the static operations.
    static void ManualInjector_(Engine::Container& container) { container_ = Engine::WeakRef<Engine::Container>(container); }

    /// Has the remembered container inject `instance`. std::logic_error when there is none (before
    /// any, or once it is gone).
    template <class T>
    static void Inject(T& instance) {
        Remembered().Inject(instance);
    }
    /// Has the remembered container inject every component of `go` and of its children.
    static void InjectSceneObject(Engine::GameObject& go) { Remembered().InjectGameObject(go); }

    /// The remembered container, or none before the injection operation ran or once it is gone.
    static Engine::Container* container() { return container_.get(); }

private:
    static Engine::Container& Remembered() {
        if (!container_) {
            throw std::logic_error("ManualInjector: no container; inject a ManualInjector first");
        }
        return *container_;
    }

    static inline Engine::WeakRef<Engine::Container> container_;
};

}  // namespace Quor::Injection
