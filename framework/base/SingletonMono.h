// A scene component of which one instance exists, created on first use and kept across scene
// loads. Start with `class Tweaker : public SingletonMono<Tweaker>` and `Tweaker::Self()`.
// A subclass that overrides `OnDestroy` calls `SingletonMono<T>::OnDestroy()` too.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/WeakRef.h"
#include "engine/log/Log.h"
#include "framework/base/TypeName.h"

namespace Quor::Base {

template <class T>
class SingletonMono : public Engine::Behaviour {
public:
    /// The one instance: the live one of the scene, adopted, or a new object "_" + the full
    /// type name carrying a new T. None (with a warning) once the instance was destroyed while
    /// this engine runs; a later engine starts afresh.
    static T* Self() {
        Engine::Runtime& runtime = Engine::Runtime::Current();
        if (quittingEngine_ == runtime.id()) {
            Engine::Log::Warning(
                fmt::format("[Singleton]'{0}' already destroyed on application quit.", FullTypeName<T>()));
            return nullptr;
        }
        if (T* existing = instance_.get()) {
            return existing;
        }
        Engine::Scene& scene = runtime.scene();
        T* found = scene.FindObjectOfType<T>();
        if (found != nullptr) {
            Engine::Log::Info("[Singleton]Using instance already created: " + found->name());
        } else {
            Engine::Log::Info(fmt::format("[Singleton]Create an instance of {0}", FullTypeName<T>()));
            found = &scene.CreateGameObject("_" + std::string(FullTypeName<T>())).template AddComponent<T>();
        }
        instance_ = found;
        scene.DontDestroyOnLoad(found->gameObject());
        return found;
    }

    /// Makes sure the instance exists.
    static void InitInstance() { Self(); }

    /// Destroys the instance's object (at the end of the frame), forgets it and allows a new one.
    static void Release() {
        if (T* existing = instance_.get()) {
            existing->scene().Destroy(existing->gameObject());
        }
        instance_.reset();
        quittingEngine_ = 0;
    }

protected:
    SingletonMono() = default;

    /// Destroying the instance marks the application as quitting; a released instance that goes
    /// later does not, so `Release` really allows a new instance.
    void OnDestroy() override {
        if (instance_.get() == this) {
            quittingEngine_ = Engine::Runtime::Current().id();
            instance_.reset();
        }
    }

private:
    static inline Engine::WeakRef<T> instance_;
    static inline std::uint64_t quittingEngine_ = 0;  // id of the engine whose instance went
};

}  // namespace Quor::Base
