// A component with an enabled flag and the frame callbacks: the base of every scripted object.
// Start by overriding `Awake`, `Start`, `Update` or `LateUpdate`; the scene calls them in the
// frame order documented in engine/core/Runtime.h.
#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"

namespace Engine {

class Collision;
class Collider;

class Behaviour : public Component {
public:
    /// Whether the behaviour wants its callbacks; it gets them only while its object is active.
    bool enabled() const { return enabled_; }
    /// Enabling calls `OnEnable` (and `Start` before its next frame); disabling calls `OnDisable`.
    void enabled_set(bool value);
    /// True between `OnEnable` and `OnDisable`: enabled, on an active object, and created.
    bool isActiveAndEnabled() const { return enableDelivered_; }

    // [SECTION] Routines hosted by this behaviour; they stop when its object is deactivated
    // or destroyed.
    /// Starts `routine`, running its first step at once. std::logic_error when the object is
    /// inactive.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one routine of this behaviour (an ended or foreign handle is ignored).
    void StopRoutine(const RoutineHandle& routine);
    /// Stops every routine this behaviour hosts.
    void StopAllRoutines();

    // [SECTION] Contact callbacks, called by the physics facility after each simulation step
    // for the pairs that began touching (the only moment the game acts on).
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnTriggerEnter(Collider& other) { (void)other; }

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    // [SECTION] Frame callbacks, in the order they first arrive.
    /// Created: once, when the object is first active (after injection of a new object).
    virtual void Awake() {}
    /// Each time the behaviour becomes active and enabled.
    virtual void OnEnable() {}
    /// First frame: once, before the first physics step or frame update it receives.
    virtual void Start() {}
    /// Once per physics step, before the simulation step.
    virtual void FixedUpdate() {}
    /// Once per frame.
    virtual void Update() {}
    /// Once per frame after every `Update` and the routines.
    virtual void LateUpdate() {}
    /// Once per frame when the debug GUI is drawn.
    virtual void OnGUI() {}
    /// Each time the behaviour stops being active and enabled (also before `OnDestroy`).
    virtual void OnDisable() {}
    /// Once, when the behaviour or its object is destroyed, if `Awake` ran.
    virtual void OnDestroy() {}

private:
    friend class Scene;
    bool enabled_ = true;
    bool awakened_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    std::size_t slot_ = 0;  // index in the scene's list of created behaviours
};

}  // namespace Engine
