// Base of the 2D colliders: a shape in the plane of the object's node (x, y and the turn about
// z), answering the 2D queries of Physics2D. Start with CircleCollider2D, BoxCollider2D or
// PolygonCollider2D.
#pragma once

#include <glm/vec2.hpp>

#include <span>

#include "engine/core/Component.h"
#include "engine/physics/IPhysicsCollider2D.h"
#include "engine/physics/IPhysicsWorld2D.h"

namespace Engine {

class Collider2D;
class PhysicsSystem;

/// One 2D query hit, as Physics2D reports it.
struct RaycastHit2D {
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float distance = 0.0f;
    float fraction = 0.0f;
    Collider2D* collider = nullptr;

    bool operator==(const RaycastHit2D&) const = default;
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// Triggers answer queries only while Physics2D::queriesHitTriggers is on.
    bool isTrigger() const { return isTrigger_; }
    void isTrigger_set(bool value);

    /// Offset of the shape in the object's plane.
    const glm::vec2& offset() const { return offset_; }
    void offset_set(const glm::vec2& value);

    /// Sweeps this collider's own shape from where it is along `direction` and stores what it
    /// meets (never itself) in `results`; returns the number stored.
    int Cast(const glm::vec2& direction, std::span<RaycastHit2D> results, float distance = INFINITY) const;

    /// The collider that owns a backend collider (nullptr for one of another owner).
    static Collider2D* Of(const IPhysicsCollider2D* handle);

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& other);

    /// The shape at the object's world scale `scale` (x and y).
    virtual ShapeDesc2D MakeShape(const glm::vec2& scale) const = 0;
    void ShapeChanged();

    void OnAttached() override;
    void OnDetaching() override;

private:
    friend class PhysicsSystem;
    void Bind();
    void Unbind();
    /// Before a query: follows its node's place, turn, scale and layer.
    void SyncBeforeQuery();
    Pose2D NodePose() const;

    PhysicsSystem* system_ = nullptr;
    IPhysicsCollider2D* handle_ = nullptr;
    glm::vec2 scale_{1.0f};  ///< the node's scale the shape was built for
    bool isTrigger_ = false;
    glm::vec2 offset_{0.0f};
};

}  // namespace Engine
