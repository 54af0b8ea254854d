// The hook through which a physics facility plugs its simulation into the frame.
// Start with `Runtime::physicsStep_set`; each fixed step the runtime calls the physics-step
// callbacks of every behaviour, then `Simulate`, then `ReportContacts`.
#pragma once

namespace Engine {

class IPhysicsStep {
public:
    virtual ~IPhysicsStep() = default;
    /// Advances the simulation by one step of `seconds`.
    virtual void Simulate(float seconds) = 0;
    /// Delivers the contacts of the step just simulated to the behaviours concerned.
    virtual void ReportContacts() = 0;
};

}  // namespace Engine
