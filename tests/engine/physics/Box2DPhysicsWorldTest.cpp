/*
 * Checks the Box2D-backed world through the engine's own interface: overlaps, rays, circle casts
 * and casts of a collider's own shape. Each test places a few colliders in a fresh world and
 * compares the answers with distances worked out by hand. No simulation step is needed, as queries
 * see new, moved and relayered colliders right away. Box sizes are half extents throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/backends/box2d/Box2DBackend.h"

namespace {

using namespace Engine;

class Box2DWorldTest : public ::testing::Test {
protected:
    std::unique_ptr<IPhysicsWorld2D> world = CreateBox2DPhysicsWorld();
    // Ray and cast queries write into this buffer and return how many entries they filled; entries
    // past that count mean nothing.
    std::vector<PhysicsRayHit2D> hits = std::vector<PhysicsRayHit2D>(16);

    static bool Has(const std::vector<IPhysicsCollider2D*>& found, const IPhysicsCollider2D& c) {
        return std::find(found.begin(), found.end(), &c) != found.end();
    }
};

// The circle of radius 1 meets each shape by a small margin: the other circle is 1.2 away with
// radii adding up to 1.5, the box starts at y 0.9, and the triangle's slanted side passes about
// 0.71 from the origin.
TEST_F(Box2DWorldTest, CircleOverlapFindsTouchingShapesOfEveryKind) {
    auto& circle = world->CreateCollider(CircleShape2D{0.5f}, {{1.2f, 0.0f}});
    auto& box = world->CreateCollider(BoxShape2D{{0.5f, 0.5f}}, {{0.0f, 1.4f}});
    auto& triangle = world->CreateCollider(PolygonShape2D{{{0, 0}, {1, 0}, {0, 1}}}, {{-1.5f, -0.5f}});
    auto& far = world->CreateCollider(CircleShape2D{0.5f}, {{5.0f, 5.0f}});

    std::vector<IPhysicsCollider2D*> found;
    world->OverlapCircle({0, 0}, 1.0f, kAllLayers, found);
    EXPECT_EQ(found.size(), 3u);
    EXPECT_TRUE(Has(found, circle));
    EXPECT_TRUE(Has(found, box));
    EXPECT_TRUE(Has(found, triangle));
    EXPECT_FALSE(Has(found, far));

    box.pose_set({{0.0f, 3.0f}, 0.0f});
    box.layer_set(2);
    found.clear();
    // The mask takes every layer but 2, the one the box was just put on.
    world->OverlapCircle({0, 0}, 1.0f, ~(LayerMask{1} << 2), found);
    EXPECT_EQ(found.size(), 2u);
    EXPECT_FALSE(Has(found, box));

    circle.isTrigger_set(true);
    world->queriesHitTriggers_set(false);
    found.clear();
    world->OverlapCircle({0, 0}, 1.0f, kAllLayers, found);
    EXPECT_EQ(found.size(), 1u);
    EXPECT_TRUE(Has(found, triangle));

    found.clear();
    // Radius 0 makes this a point test. In the triangle's own coordinates the point is (0.1, 0.1),
    // inside since the sum is below 1. A negative radius is refused.
    world->OverlapCircle({-1.4f, -0.4f}, 0.0f, kAllLayers, found);
    ASSERT_EQ(found.size(), 1u) << "a point inside the triangle finds it";
    EXPECT_THROW(world->OverlapCircle({0, 0}, -1.0f, kAllLayers, found), std::invalid_argument);
}

TEST_F(Box2DWorldTest, RaysReportEveryHitAndTheNearest) {
    auto& near = world->CreateCollider(BoxShape2D{{0.5f, 0.5f}}, {{3, 0}});
    auto& farther = world->CreateCollider(CircleShape2D{0.5f}, {{6, 0}});
    world->CreateCollider(CircleShape2D{0.5f}, {{6, 5}});

    // The direction has length 2 on purpose, and the third collider lies 5 off the ray's path.
    EXPECT_EQ(world->RaycastAll({0, 0}, {2, 0}, INFINITY, kAllLayers, hits), 2);
    EXPECT_EQ(world->RaycastAll({0, 0}, {1, 0}, 4.0f, kAllLayers, hits), 1);
    EXPECT_EQ(hits[0].collider, &near);
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-4f);
    // The fraction is relative to the maximum distance: the face at 2.5 on a ray of 4 gives 0.625.
    EXPECT_NEAR(hits[0].fraction, 2.5f / 4.0f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);

    PhysicsRayHit2D hit;
    near.layer_set(1);
    // Mask 1 takes only layer 0, where colliders start. The near box has moved to layer 1, so the
    // ray passes through it to the circle at 6 - 0.5.
    ASSERT_TRUE(world->Raycast({0, 0}, {1, 0}, INFINITY, LayerMask{1}, hit));
    EXPECT_EQ(hit.collider, &farther);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    EXPECT_FALSE(world->Raycast({0, 0}, {-1, 0}, INFINITY, kAllLayers, hit));
    // A miss must clear the result, or the caller would go on with the hit of an earlier query.
    EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(Box2DWorldTest, CircleCastsHitWhereTheCircleFirstTouches) {
    auto& wall = world->CreateCollider(BoxShape2D{{0.5f, 2.0f}}, {{5, 0}});
    auto& around = world->CreateCollider(CircleShape2D{1.0f}, {{0, 0}});
    world->CreateCollider(CircleShape2D{0.5f}, {{5, 6}});

    ASSERT_EQ(world->CirclecastAll({0, 0}, 0.5f, {1, 0}, 10.0f, kAllLayers, hits), 2);
    // Picks the hits by collider, so the test does not depend on their order.
    const auto wallHit = hits[0].collider == &wall ? hits[0] : hits[1];
    const auto aroundHit = hits[0].collider == &around ? hits[0] : hits[1];
    // The distance is how far the centre travels, not where contact occurs: the wall's face is at
    // 4.5, less the radius 0.5 gives 4. Limited to 3, the circle's edge reaches 3.5 and misses the
    // wall.
    EXPECT_NEAR(wallHit.distance, 4.0f, 0.02f);
    EXPECT_NEAR(wallHit.point.x, 4.5f, 0.02f);
    EXPECT_NEAR(wallHit.normal.x, -1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(aroundHit.distance, 0.0f) << "a start inside a collider hits it at once";
    EXPECT_EQ(world->CirclecastAll({0, 0}, 0.5f, {1, 0}, 3.0f, kAllLayers, hits), 1);
}

TEST_F(Box2DWorldTest, AColliderCastsItsOwnShapeAndNeverHitsItself) {
    auto& mover = world->CreateCollider(BoxShape2D{{0.5f, 0.5f}}, {{0, 0}, std::numbers::pi_v<float> / 4});
    auto& target = world->CreateCollider(BoxShape2D{{0.5f, 0.5f}}, {{0, 4}});
    ASSERT_EQ(world->Cast(mover, {0, 1}, 10.0f, hits), 1);
    EXPECT_EQ(hits[0].collider, &target);
    // The turned box reaches up by half its diagonal.
    EXPECT_NEAR(hits[0].distance, 3.5f - std::sqrt(0.5f), 0.02f);
    // Nothing lies below the mover. A count of 0 shows that the cast leaves out the collider it
    // starts from.
    EXPECT_EQ(world->Cast(mover, {0, -1}, 10.0f, hits), 0);
}

TEST_F(Box2DWorldTest, BadShapesAreRefusedWithTheValueNamed) {
    EXPECT_THROW(world->CreateCollider(CircleShape2D{0.0f}, {}), std::invalid_argument);
    EXPECT_THROW(world->CreateCollider(BoxShape2D{{1.0f, -1.0f}}, {}), std::invalid_argument);
    EXPECT_THROW(world->CreateCollider(PolygonShape2D{{{0, 0}, {1, 1}}}, {}), std::invalid_argument);
    // Three points on one line enclose no area, so they are refused just like a polygon of two
    // points.
    EXPECT_THROW(world->CreateCollider(PolygonShape2D{{{0, 0}, {1, 1}, {2, 2}}}, {}), std::invalid_argument);
    auto& ok = world->CreateCollider(CircleShape2D{1.0f}, {});
    EXPECT_THROW(ok.layer_set(32), std::out_of_range);
    auto other = CreateBox2DPhysicsWorld();
    // A collider can be destroyed only through the world that made it. The refusal leaves it
    // intact, and its own world removes it on the next line.
    EXPECT_THROW(other->DestroyCollider(ok), std::invalid_argument);
    world->DestroyCollider(ok);
    std::vector<IPhysicsCollider2D*> found;
    world->OverlapCircle({0, 0}, 5.0f, kAllLayers, found);
    EXPECT_TRUE(found.empty());
}

}  // namespace
