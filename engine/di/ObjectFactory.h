// An injectable factory of new objects: what a class asks for instead of capturing a
// `Container&`. Start by binding one as a single and resolving it where objects are made.
//
//   struct HelixPoll::Factory : Engine::ObjectFactory<HelixPoll> {};
//   container.BindSingle<HelixPoll::Factory>();                       // remembers `container`
//   std::shared_ptr<HelixPoll> poll = container.Resolve<HelixPoll::Factory>()->Create();
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/WeakRef.h"
#include "engine/di/Container.h"
#include "engine/di/IInjectable.h"

namespace Engine {

/// Makes a new, injected T at every `Create`; T's constructor receives `Create`'s arguments,
/// then one resolved argument per type of `Deps` (as `Container::Construct`).
template <class T, class... Deps>
class ObjectFactory : public IInjectable {
public:
    /// Remembers the container that injected the factory (weakly: see `Create`).
    void Inject(Container& container) override { container_ = WeakRef<Container>(container); }

    /// A new T. std::logic_error before the factory was injected or once its container is gone.
    template <class... Args>
    std::shared_ptr<T> Create(Args&&... args) {
        return ReachContainer(container_, "the factory of " + TypeName(typeid(T)))
            .template Construct<T, Deps...>(std::forward<Args>(args)...);
    }

private:
    WeakRef<Container> container_;
};

}  // namespace Engine
