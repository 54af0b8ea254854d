// The single-instance pattern for plain objects: `T::Self()` creates the one T on first use.
// Start with `Self`; derive as `class Registry : public Singleton<Registry>` and implement `OnCreate`.
//
//   class Registry : public Quor::Base::Singleton<Registry> {
//       void OnCreate() override { ... }   // runs once, right after construction
//   };
//   Registry::Self().Add(...);
//
// Main thread only; nothing is locked.
#pragma once

#include <memory>

#include "engine/log/Log.h"
#include "framework/base/TypeName.h"

namespace Quor::Base {

template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    /// The instance, created first if there is none.
    static T& Self() {
        if (!instance_) {
            CreateInstance();
        }
        return *instance_;
    }

    /// Creates the instance and runs its `OnCreate`; false, with an error line, if one exists.
    static bool CreateInstance() {
        if (instance_) {
            Engine::Log::Error(fmt::format("[Singleton] already created : {0}", TypeName<T>()));
            return false;
        }
        instance_ = std::make_unique<T>();
        static_cast<Singleton&>(*instance_).OnCreate();  // reachable even when T hides it
        return true;
    }

    /// Destroys the instance; the next `Self` creates a new one.
    static void DestroyInstance() { instance_.reset(); }

protected:
    Singleton() = default;
    /// Runs once, right after the instance is made.
    virtual void OnCreate() = 0;

private:
    static inline std::unique_ptr<T> instance_;
};

}  // namespace Quor::Base
