/*
 * Places 2D shapes in the physics system's 2D world and keeps them in step with their nodes. Bind
 * creates the backend collider directly in that world, with no body between, and lists it with the
 * system; Unbind undoes both. Nodes may move freely between queries, because SyncBeforeQuery
 * brings pose, scale and layer up to date. The concrete colliders at the end supply MakeShape,
 * which bakes offset and scale into the shape, so changing a size, point list or offset rebuilds
 * it.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/ValueChecks.h"

namespace Engine {

Collider2D::Collider2D(const Collider2D& other)
    : Component(other), isTrigger_(other.isTrigger_), offset_(other.offset_) {}

Collider2D::~Collider2D() { Unbind(); }

Collider2D* Collider2D::Of(const IPhysicsCollider2D* handle) {
    return handle == nullptr ? nullptr : static_cast<Collider2D*>(handle->userData());
}

void Collider2D::isTrigger_set(bool value) {
    isTrigger_ = value;
    if (handle_ != nullptr) {
        handle_->isTrigger_set(value);
    }
}

void Collider2D::offset_set(const glm::vec2& value) {
    // Stored first, because the rebuild reads it through MakeShape.
    offset_ = value;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    if (handle_ != nullptr) {
        Unbind();
        Bind();
    }
}

void Collider2D::OnAttached() { Bind(); }

void Collider2D::OnDetaching() { Unbind(); }

Pose2D Collider2D::NodePose() const {
    const glm::vec3 position = transform().position();
    // The turn is the angle of the rotated x axis within the xy plane: 90 degrees about z gives
    // (0, 1, 0), and atan2(1, 0) is pi / 2.
    const glm::vec3 right = transform().rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    return {{position.x, position.y}, std::atan2(right.y, right.x)};
}

void Collider2D::Bind() {
    if (handle_ != nullptr || !gameObject().activeInHierarchy()) {
        return;
    }
    PhysicsSystem& system = PhysicsSystem::Of(scene().runtime());
    if (system.closing_) {
        return;
    }
    const glm::vec3 scale = ShapeScaleOf(transform());
    // Remembered so that SyncBeforeQuery can tell when the shape no longer fits the node.
    scale_ = {scale.x, scale.y};
    handle_ = &system.world2D().CreateCollider(MakeShape(scale_), NodePose());
    system_ = &system;
    handle_->userData_set(this);
    handle_->isTrigger_set(isTrigger_);
    handle_->layer_set(gameObject().layer());
    system.colliders2D_.push_back(this);
}

void Collider2D::Unbind() {
    if (handle_ == nullptr) {
        return;
    }
    system_->world2D().DestroyCollider(*handle_);
    // Entries hold no slot number here, unlike the 3D list, so removal searches by pointer and
    // keeps the order.
    std::erase(system_->colliders2D_, this);
    handle_ = nullptr;
}

void Collider2D::SyncBeforeQuery() {
    const glm::vec3 scale = ShapeScaleOf(transform());
    if (glm::vec2(scale.x, scale.y) != scale_) {
        ShapeChanged();
        // Bind has already read pose and layer again, and it leaves `handle_` null if the object
        // is inactive, so the lines below must not run. The rebuild also moves this collider to
        // the end of the system's list.
        return;
    }
    handle_->pose_set(NodePose());
    if (handle_->layer() != gameObject().layer()) {
        handle_->layer_set(gameObject().layer());
    }
}

int Collider2D::Cast(const glm::vec2& direction, std::span<RaycastHit2D> results, float distance) const {
    if (handle_ == nullptr) {
        return 0;
    }
    // Done before `handle_` is passed on, since a sync can replace the handle.
    system_->SyncColliders2D();
    std::vector<PhysicsRayHit2D>& scratch = system_->Scratch2D(results.size());
    // The span limits the cast to the caller's capacity, whatever the size of the shared scratch
    // buffer. Entries of `results` past the returned count are left untouched.
    const int count = system_->world2D().Cast(*handle_, direction, distance,
                                              std::span<PhysicsRayHit2D>(scratch.data(), results.size()));
    for (int i = 0; i < count; ++i) {
        const auto& hit = scratch[static_cast<std::size_t>(i)];
        results[static_cast<std::size_t>(i)] = {hit.point, hit.normal, hit.distance, hit.fraction, Of(hit.collider)};
    }
    return count;
}

// [SECTION] Shapes

void CircleCollider2D::radius_set(float value) {
    CheckPositive(value, "radius");
    radius_ = value;
    ShapeChanged();
}

ShapeDesc2D CircleCollider2D::MakeShape(const glm::vec2& scale) const {
    // A circle cannot become an ellipse, so one factor serves both axes: radius 0.5 at scale (2,
    // 3) gives 1.5, while an offset of (1, 1) becomes (2, 3).
    return CircleShape2D{radius_ * std::max(scale.x, scale.y), offset() * scale};
}

void BoxCollider2D::size_set(const glm::vec2& value) {
    CheckPositive(value.x, "size.x");
    CheckPositive(value.y, "size.y");
    size_ = value;
    ShapeChanged();
}

ShapeDesc2D BoxCollider2D::MakeShape(const glm::vec2& scale) const {
    // The shape takes half edges: size (2, 4) at scale (3, 1) gives (3, 2).
    return BoxShape2D{size_ * scale * 0.5f, offset() * scale};
}

void PolygonCollider2D::points_set(std::vector<glm::vec2> value) {
    // Checked before the move, so a throw keeps the old points and the old shape.
    CheckPolygon2D(value);
    points_ = std::move(value);
    ShapeChanged();
}

ShapeDesc2D PolygonCollider2D::MakeShape(const glm::vec2& scale) const {
    PolygonShape2D polygon;
    for (const auto& p : points_) {
        // The offset is added before scaling, which matches the other shapes: point (1, 0) with
        // offset (1, 1) at scale (2, 3) lands on (4, 3).
        polygon.points.push_back((p + offset()) * scale);
    }
    return polygon;
}

}  // namespace Engine
