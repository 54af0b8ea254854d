/*
 * Passes a behaviour's requests to the scene and the runtime's routine scheduler, which do the
 * work; it must be attached to an object first.
 */
#include "engine/core/Behaviour.h"

#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/routines/RoutineScheduler.h"

namespace Engine {

void Behaviour::enabled_set(bool value) {
    if (value == enabled_) {
        return;
    }
    // Stored first, so the scene finds the new value when told.
    enabled_ = value;
    scene().OnBehaviourEnabledChanged(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!gameObject().activeInHierarchy() || gameObject().destroyPending()) {
        throw std::logic_error("cannot start a routine on '" + name() + "': the object is inactive");
    }
    return scene().runtime().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& routine) {
    const auto& state = routine.state();
    // Keeps one behaviour from stopping a routine that another one hosts.
    if (state && state->hosted && state->host.get() == this) {
        scene().runtime().routines().Stop(routine);
    }
}

void Behaviour::StopAllRoutines() { scene().runtime().routines().StopAll(*this); }

}  // namespace Engine
