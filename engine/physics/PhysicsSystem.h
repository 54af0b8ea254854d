// The physics facility of one running engine: owns the 3D world (Bullet) and the 2D query world
// (Box2D), keeps the bodies and colliders of the scene in them, runs the simulation at the
// runtime's physics-step phase and reports entering contacts to the behaviours concerned.
// Start with PhysicsSystem::Of(runtime); components find it themselves.
#pragma once

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

#include "engine/core/IPhysicsStep.h"
#include "engine/core/ISceneListener.h"
#include "engine/core/WeakRef.h"
#include "engine/physics/IPhysicsWorld.h"
#include "engine/physics/IPhysicsWorld2D.h"

namespace Engine {

class Behaviour;
class Collider;
class Collider2D;
class RigidBody;
class Runtime;

class PhysicsSystem final : public IPhysicsStep, public ISceneListener {
public:
    /// Plugs a new system into `runtime`'s physics-step phase and scene.
    explicit PhysicsSystem(Runtime& runtime);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// The system plugged into `runtime`; when there is none, a new one that lives as long as
    /// the runtime. std::logic_error when another kind of physics step is plugged in.
    static PhysicsSystem& Of(Runtime& runtime);
    /// The system of the current runtime (Runtime::Current()).
    static PhysicsSystem& Current();

    IPhysicsWorld& world() { return *world_; }
    const IPhysicsWorld& world() const { return *world_; }
    IPhysicsWorld2D& world2D() { return *world2D_; }
    const IPhysicsWorld2D& world2D() const { return *world2D_; }

    /// Bodies follow or lead their nodes, then the world steps once.
    void Simulate(float seconds) override;
    /// Tells the behaviours of both sides of every pair that began touching in the last step:
    /// first the side whose collider entered the simulation first, then the other.
    void ReportContacts() override;

    void OnActiveChanged(GameObject& gameObject, bool active) override;

    // [SECTION] For the query front ends (Physics, Physics2D, Collider2D::Cast)
    /// Gives every 3D collider its object's current layer, so queries see a layer set this frame.
    void SyncLayers();
    /// Moves every 2D collider to its node; the 2D world is not stepped, so queries ask first.
    void SyncColliders2D();
    /// Scratch hit buffers of at least `size` entries, reused by every query (main thread only).
    std::vector<PhysicsRayHit>& Scratch(std::size_t size);
    std::vector<PhysicsRayHit2D>& Scratch2D(std::size_t size);

private:
    friend class Collider;
    friend class Collider2D;
    friend class RigidBody;

    struct Entered {
        WeakRef<Collider> a;
        WeakRef<Collider> b;
        bool isTrigger;
        glm::vec3 point;
        glm::vec3 normal;  ///< towards a
    };
    void Deliver(Collider& self, Collider& other, bool isTrigger, const glm::vec3& point,
                 const glm::vec3& normal);

    Runtime& runtime_;
    std::unique_ptr<IPhysicsWorld> world_;
    std::unique_ptr<IPhysicsWorld2D> world2D_;
    std::vector<RigidBody*> bodies_;  ///< live rigid bodies; each knows its slot
    /// A live 3D collider with the layer its object had when last looked at, packed for the
    /// per-step check (objects do not announce layer changes). Each collider knows its slot, so
    /// it leaves in O(1) and a world reset stays linear.
    struct Bound {
        Collider* collider;
        const GameObject* object;
        IPhysicsCollider* handle;
        int layer;
    };
    std::vector<Bound> colliders_;
    std::vector<Collider2D*> colliders2D_; ///< live 2D colliders
    std::vector<Entered> entered_;
    std::vector<Behaviour*> behaviours_;        ///< Deliver's scratch: the receivers found
    std::vector<WeakRef<Behaviour>> receivers_;  ///< ... and held weakly while they are told
    std::vector<PhysicsRayHit> scratch_;
    std::vector<PhysicsRayHit2D> scratch2D_;
    bool closing_ = false;  ///< set while the system takes everything out on destruction
};

}  // namespace Engine
