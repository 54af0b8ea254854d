// Weak references to scene objects and components: they read as none once the target is destroyed.
// Start with `WeakRef<T>(target)` and `get()`; keep one wherever a pointer may outlive its target.
//
//   Engine::WeakRef<Ball> ball(*ballComponent);
//   ... frames later ...
//   if (Ball* b = ball.get()) b->Kick();   // nullptr once the ball's object was destroyed
#pragma once

#include <memory>
#include <type_traits>

namespace Engine {

/// Shared flag an object clears when it is destroyed; weak references read it.
struct LifeState {
    bool alive = true;
};

/// Base of everything a weak reference can point at (scene objects and components).
class Lifetime {
public:
    Lifetime() : life_(std::make_shared<LifeState>()) {}
    /// A copy is a new object with a life of its own.
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() { life_->alive = false; }

    /// False once the object is destroyed (it may still be in memory until the call returns).
    bool alive() const { return life_->alive; }

    const std::shared_ptr<LifeState>& lifeState() const { return life_; }

protected:
    /// Marks the object destroyed; weak references read none from now on.
    void MarkDestroyed() { life_->alive = false; }

private:
    std::shared_ptr<LifeState> life_;
};

/// A reference that reads as none once its target is destroyed. Copying it never allocates.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T& target) : life_(target.lifeState()), target_(&target) {}
    WeakRef(T* target) {
        if (target != nullptr) {
            life_ = target->lifeState();
            target_ = target;
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    WeakRef(const WeakRef<U>& other) : WeakRef(other.get()) {}

    /// The target, or nullptr once it is destroyed or when the reference is empty.
    T* get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() {
        life_.reset();
        target_ = nullptr;
    }

    friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.get() == b.get(); }
    friend bool operator==(const WeakRef& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    std::shared_ptr<const LifeState> life_;
    T* target_ = nullptr;
};

}  // namespace Engine
