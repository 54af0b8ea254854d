// The 2D query world over Box2D: each collider is a static body with one fixture, moved by its
// owner. Nothing is ever stepped; the broadphase answers the queries directly.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <fmt/format.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/backends/box2d/Box2DBackend.h"
#include "engine/physics/FindOwned.h"
#include "engine/physics/PhysicsConfig.h"
#include "engine/physics/ValueChecks.h"

namespace Engine::Box2D {
namespace {

b2Vec2 ToB2(const glm::vec2& v) {
    return {v.x, v.y};
}
glm::vec2 ToGlm(const b2Vec2& v) {
    return {v.x, v.y};
}

// Ties the engine's point limit to the fixed vertex array of b2PolygonShape; a Box2D build with
// another limit stops compiling here.
static_assert(kMaxPolygonPoints2D == static_cast<std::size_t>(b2_maxPolygonVertices));

// Wraps one body and its fixture. Box2D stores this object's address as user data, so a collider
// cannot be copied and must stay at one address. The world has to outlive it, because the
// destructor gives the body back.
class Collider final : public IPhysicsCollider2D {
public:
    Collider(b2World& world, const ShapeDesc2D& desc, const Pose2D& pose) : world_(world) {
        b2BodyDef bodyDef;
        bodyDef.type = b2_staticBody;
        bodyDef.position = ToB2(pose.position);
        bodyDef.angle = pose.angle;
        bodyDef.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
        body_ = world_.CreateBody(&bodyDef);
        b2FixtureDef fixtureDef;
        // The shapes live until CreateFixture below, because fixtureDef only points at the chosen
        // one. Box2D clones it there, so they may end with the constructor.
        b2CircleShape circle;
        b2PolygonShape polygon;
        if (const auto* c = std::get_if<CircleShape2D>(&desc)) {
            CheckPositive(c->radius, "radius");
            circle.m_radius = c->radius;
            circle.m_p = ToB2(c->center);
            fixtureDef.shape = &circle;
        } else if (const auto* b = std::get_if<BoxShape2D>(&desc)) {
            CheckPositive(b->halfExtents.x, "halfExtents.x");
            CheckPositive(b->halfExtents.y, "halfExtents.y");
            polygon.SetAsBox(b->halfExtents.x, b->halfExtents.y, ToB2(b->center), 0.0f);
            fixtureDef.shape = &polygon;
        } else {
            const auto& points = std::get<PolygonShape2D>(desc).points;
            CheckPolygon2D(points);
            std::vector<b2Vec2> vertices;
            for (const auto& p : points) {
                vertices.push_back(ToB2(p));
            }
            polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
            fixtureDef.shape = &polygon;
        }
        fixture_ = body_->CreateFixture(&fixtureDef);
    }
    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;
    ~Collider() override { world_.DestroyBody(body_); }

    Pose2D pose() const override { return {ToGlm(body_->GetPosition()), body_->GetAngle()}; }
    void pose_set(const Pose2D& value) override {
        body_->SetTransform(ToB2(value.position), value.angle);
    }
    bool isTrigger() const override { return fixture_->IsSensor(); }
    void isTrigger_set(bool value) override { fixture_->SetSensor(value); }
    int layer() const override { return layer_; }
    void layer_set(int value) override {
        // Filter::Accepts shifts by the stored layer, so a value out of range must not get in.
        if (value < 0 || value >= PhysicsConfig::kLayerCount) {
            throw std::out_of_range(
                fmt::format("layer {0} is outside 0..{1}", value, PhysicsConfig::kLayerCount - 1));
        }
        layer_ = value;
    }
    void* userData() const override { return userData_; }
    void userData_set(void* value) override { userData_ = value; }

    const b2Fixture& fixture() const { return *fixture_; }
    const b2Transform& transform() const { return body_->GetTransform(); }

    // Reverses the cast in the constructor: the body's user data is the address of the collider
    // that created it.
    static Collider* Of(const b2Fixture* fixture) {
        return reinterpret_cast<Collider*>(
            const_cast<b2Fixture*>(fixture)->GetBody()->GetUserData().pointer);
    }

private:
    b2World& world_;
    b2Body* body_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    int layer_ = 0;
    void* userData_ = nullptr;
};

/// Which colliders a query may report.
struct Filter {
    LayerMask mask = kAllLayers;
    bool hitTriggers = true;
    const Collider* skip = nullptr;

    // A collider on layer 3 has bit 8, so mask 9 (layers 0 and 3) accepts it and mask 6 does not.
    // `skip` keeps a cast collider from hitting itself.
    bool Accepts(const Collider* c) const {
        return c != skip && (mask & (LayerMask{1} << c->layer())) != 0 &&
               (hitTriggers || !c->isTrigger());
    }
};

// Hands each fixture whose broadphase box meets the query box to a visitor. Those boxes are
// enlarged, so a visit is only a candidate and the visitor has to test the real shapes. Returning
// true keeps the search going, so a visitor that has enough just ignores the rest.
template <class Visit>
class AabbQuery final : public b2QueryCallback {
public:
    explicit AabbQuery(Visit visit) : visit_(std::move(visit)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        visit_(*fixture);
        return true;
    }

private:
    Visit visit_;
};

class RayQuery final : public b2RayCastCallback {
public:
    RayQuery(const Filter& filter, float length, bool nearestOnly, std::span<PhysicsRayHit2D> out)
        : filter_(filter), length_(length), nearestOnly_(nearestOnly), out_(out) {}

    // The return value steers Box2D's search: -1 ignores the fixture, a fraction cuts the ray to
    // that length, and 1 leaves it whole.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider* collider = Collider::Of(fixture);
        if (!filter_.Accepts(collider)) {
            return -1.0f;
        }
        const PhysicsRayHit2D hit{ToGlm(point), ToGlm(normal), fraction * length_, fraction,
                                  collider};
        if (nearestOnly_) {
            nearest = hit;
            found = true;
            // Cutting the ray here means that later reports are no farther away, so the last one
            // stored is the nearest. Hits at fractions 0.8 and then 0.3 leave 0.3.
            return fraction;
        }
        // Hits come in the order of the tree search, not by distance, and those beyond the span's
        // size are dropped.
        if (count < static_cast<int>(out_.size())) {
            out_[static_cast<std::size_t>(count++)] = hit;
        }
        return 1.0f;
    }

    int count = 0;
    bool found = false;
    PhysicsRayHit2D nearest;

private:
    Filter filter_;
    float length_;
    bool nearestOnly_;
    std::span<PhysicsRayHit2D> out_;
};

// Holds the colliders and answers queries about them. The casts first cut their length to
// something finite, then Box2D's tree proposes fixtures and those that pass Filter are reported.
// No step is needed, since creating or moving a collider updates the tree at once.
class Box2DWorld final : public IPhysicsWorld2D {
public:
    bool queriesHitTriggers() const override { return queriesHitTriggers_; }
    void queriesHitTriggers_set(bool value) override { queriesHitTriggers_ = value; }

    IPhysicsCollider2D& CreateCollider(const ShapeDesc2D& shape, const Pose2D& pose) override {
        // Held by unique_ptr, so a growing vector moves neither the object behind the returned
        // reference nor the address in the body's user data.
        colliders_.push_back(std::make_unique<Collider>(world_, shape, pose));
        return *colliders_.back();
    }

    void DestroyCollider(IPhysicsCollider2D& collider) override {
        colliders_.erase(FindOwned(colliders_, collider, "collider: not a collider of this world"));
    }

    void OverlapCircle(const glm::vec2& center, float radius, LayerMask layerMask,
                       std::vector<IPhysicsCollider2D*>& results) const override {
        CheckNotNegative(radius, "radius");
        b2CircleShape circle;
        circle.m_radius = radius;
        const b2Transform at(ToB2(center), b2Rot(0.0f));
        const Filter filter{layerMask, queriesHitTriggers_, nullptr};
        AabbQuery query([&](const b2Fixture& fixture) {
            Collider* collider = Collider::Of(&fixture);
            if (filter.Accepts(collider) &&
                b2TestOverlap(fixture.GetShape(), 0, &circle, 0, collider->transform(), at)) {
                // Appends to what the caller passed in. With one fixture per collider, a query
                // adds a collider at most once.
                results.push_back(collider);
            }
        });
        b2AABB box;
        box.lowerBound = ToB2(center - glm::vec2(radius));
        box.upperBound = ToB2(center + glm::vec2(radius));
        world_.QueryAABB(&query, box);
    }

    int RaycastAll(const glm::vec2& origin, const glm::vec2& direction, float maxDistance,
                   LayerMask layerMask, std::span<PhysicsRayHit2D> results) const override {
        const float length = RayLength(origin, maxDistance);
        // Written as a negation so that a NaN length also returns here. A zero direction has to
        // stop before normalize, which would divide by zero.
        if (!(length > 0.0f) || glm::length(direction) == 0.0f || results.empty()) {
            return 0;
        }
        RayQuery query({layerMask, queriesHitTriggers_, nullptr}, length, false, results);
        world_.RayCast(&query, ToB2(origin), ToB2(origin + glm::normalize(direction) * length));
        return query.count;
    }

    bool Raycast(const glm::vec2& origin, const glm::vec2& direction, float maxDistance,
                 LayerMask layerMask, PhysicsRayHit2D& hit) const override {
        // Cleared first, so a miss leaves no earlier hit behind.
        hit = PhysicsRayHit2D{};
        const float length = RayLength(origin, maxDistance);
        if (!(length > 0.0f) || glm::length(direction) == 0.0f) {
            return false;
        }
        RayQuery query({layerMask, queriesHitTriggers_, nullptr}, length, true, {});
        world_.RayCast(&query, ToB2(origin), ToB2(origin + glm::normalize(direction) * length));
        if (query.found) {
            hit = query.nearest;
        }
        return query.found;
    }

    int CirclecastAll(const glm::vec2& origin, float radius, const glm::vec2& direction,
                      float maxDistance, LayerMask layerMask,
                      std::span<PhysicsRayHit2D> results) const override {
        CheckPositive(radius, "radius");
        b2CircleShape circle;
        circle.m_radius = radius;
        return ShapeCast(circle, b2Transform(ToB2(origin), b2Rot(0.0f)), direction, maxDistance,
                         {layerMask, queriesHitTriggers_, nullptr}, results);
    }

    int Cast(const IPhysicsCollider2D& collider, const glm::vec2& direction, float maxDistance,
             std::span<PhysicsRayHit2D> results) const override {
        // A collider of another implementation throws std::bad_cast here.
        const auto& own = dynamic_cast<const Collider&>(collider);
        // The shape starts from its current pose, and the collider itself is not moved.
        return ShapeCast(*own.fixture().GetShape(), own.transform(), direction, maxDistance,
                         {kAllLayers, queriesHitTriggers_, &own}, results);
    }

private:
    /// A finite cast length: maxDistance, or just past the farthest collider when that is nearer.
    float RayLength(const glm::vec2& origin, float maxDistance) const {
        // Takes, per axis, the largest distance from the origin to the collider boxes. From (0,
        // 0), a box from (3, -1) to (5, 1) gives (5, 1), a length of about 5.1, plus the margin.
        // An infinite maxDistance thus becomes a finite end point.
        glm::vec2 farthest(0.0f);
        for (const auto& collider : colliders_) {
            const b2AABB box = collider->fixture().GetAABB(0);
            farthest = glm::max(farthest, glm::max(glm::abs(ToGlm(box.lowerBound) - origin),
                                                   glm::abs(ToGlm(box.upperBound) - origin)));
        }
        return std::min(maxDistance, glm::length(farthest) + PhysicsConfig::kRayReachMargin);
    }

    int ShapeCast(const b2Shape& shape, const b2Transform& start, const glm::vec2& direction,
                  float maxDistance, const Filter& filter,
                  std::span<PhysicsRayHit2D> results) const {
        const float length = RayLength(ToGlm(start.p), maxDistance);
        if (!(length > 0.0f) || glm::length(direction) == 0.0f || results.empty()) {
            return 0;
        }
        const glm::vec2 unit = glm::normalize(direction);
        const b2Vec2 translation = ToB2(unit * length);
        b2AABB swept;
        shape.ComputeAABB(&swept, start, 0);
        b2AABB moved = swept;
        moved.lowerBound += translation;
        moved.upperBound += translation;
        // The union of the start and end boxes covers the whole straight path. A circle of radius
        // 1 moving 10 to the right from the origin gives (-1, -1) to (11, 1).
        swept.Combine(moved);

        int count = 0;
        AabbQuery query([&](const b2Fixture& fixture) {
            Collider* target = Collider::Of(&fixture);
            if (count >= static_cast<int>(results.size()) || !filter.Accepts(target)) {
                return;
            }
            PhysicsRayHit2D hit;
            // b2ShapeCast reports no hit for shapes that overlap from the start, so this case is
            // answered here: distance 0, a normal against the motion, and the start position as
            // the point.
            if (b2TestOverlap(fixture.GetShape(), 0, &shape, 0, target->transform(), start)) {
                hit = {ToGlm(start.p), -unit, 0.0f, 0.0f, target};
            } else {
                // A is the standing target and B the moving shape, so only B gets a translation.
                // lambda is the part of it covered before contact: 0.4 of a length of 10 is a
                // distance of 4.
                b2ShapeCastInput input;
                input.proxyA.Set(fixture.GetShape(), 0);
                input.proxyB.Set(&shape, 0);
                input.transformA = target->transform();
                input.transformB = start;
                input.translationB = translation;
                b2ShapeCastOutput output;
                if (!b2ShapeCast(&output, &input)) {
                    return;
                }
                hit = {ToGlm(output.point), ToGlm(output.normal), output.lambda * length,
                       output.lambda, target};
            }
            results[static_cast<std::size_t>(count++)] = hit;
        });
        world_.QueryAABB(&query, swept);
        return count;
    }

    mutable b2World world_{b2Vec2(0.0f, 0.0f)};
    // Declared after world_ and so destroyed before it: each collider's destructor still calls
    // DestroyBody.
    std::vector<std::unique_ptr<Collider>> colliders_;
    bool queriesHitTriggers_ = true;
};

}  // namespace
}  // namespace Engine::Box2D

namespace Engine {

std::unique_ptr<IPhysicsWorld2D> CreateBox2DPhysicsWorld() {
    return std::make_unique<Box2D::Box2DWorld>();
}

}  // namespace Engine
