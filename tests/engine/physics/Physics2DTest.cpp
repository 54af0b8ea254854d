/*
 * Checks the 2D queries against colliders that sit on scene nodes. Each test builds shapes with
 * the fixture's helper, changes their nodes or settings, and asks Physics2D again without running
 * a frame, so a change has to show in the very next query. The shapes keep their default sizes,
 * from which the expected distances follow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

class Physics2DTest : public Testing::EngineFixture {
protected:
    // Every shape gets an object of its own, so turning, scaling or switching off one leaves the
    // others as they are.
    template <class T>
    T& Make(const glm::vec3& at) {
        auto& object = scene().CreateGameObject("Shape");
        object.transform().position_set(at);
        return object.AddComponent<T>();
    }

    static bool Has(const std::vector<Collider2D*>& found, const Collider2D& c) {
        return std::find(found.begin(), found.end(), &c) != found.end();
    }
};

TEST_F(Physics2DTest, CollidersAnswerWhereTheirNodesAreTurnedAndScaled) {
    auto& box = Make<BoxCollider2D>({2.0f, 0.0f, 0.0f});
    EXPECT_FALSE(Has(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 1.4f), box)) << "the box's edge is at x = 1.5";
    box.transform().rotation_set(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    // Half the diagonal of the unit box is 0.71, so the corner lies at 2 - 0.71 = 1.29, inside the
    // query's reach of 1.4.
    EXPECT_TRUE(Has(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 1.4f), box)) << "a corner now reaches x = 1.29";

    auto& circle = Make<CircleCollider2D>({0.0f, 5.0f, 0.0f});
    circle.transform().localScale_set({3.0f, 3.0f, 1.0f});
    // The scaled radius of 1.5 puts the circle's lowest point at y = 3.5, and the query reaches up
    // to 3.6.
    EXPECT_TRUE(Has(Physics2D::OverlapCircleAll({0.0f, 3.0f}, 0.6f), circle)) << "radius 0.5 scaled by 3";
    // Scaled by 3, the offset moves the centre from y = 5 to y = 8 and the lowest point to 6.5.
    circle.offset_set({0.0f, 1.0f});
    EXPECT_FALSE(Has(Physics2D::OverlapCircleAll({0.0f, 3.0f}, 0.6f), circle)) << "the offset scales too";
}

TEST_F(Physics2DTest, TriggersInactiveObjectsAndLayersAreFilteredOut) {
    auto& polygon = Make<PolygonCollider2D>({0.0f, 0.0f, 0.0f});
    auto& other = Make<CircleCollider2D>({0.5f, 0.0f, 0.0f});
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 1.0f).size(), 2u);

    other.isTrigger_set(true);
    Physics2D::queriesHitTriggers_set(false);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 1.0f).size(), 1u);
    // The switch is static, not part of a collider, so it is put back before the queries that
    // follow.
    Physics2D::queriesHitTriggers_set(true);

    polygon.gameObject().layer_set(4);
    // The mask has every bit set but that of layer 4.
    EXPECT_FALSE(Has(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 1.0f, ~(LayerMask{1} << 4)), polygon));
    polygon.gameObject().SetActive(false);
    EXPECT_FALSE(Has(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 1.0f), polygon));
    polygon.gameObject().SetActive(true);
    EXPECT_TRUE(Has(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 1.0f), polygon));

    // The three points lie on one line and enclose no area.
    EXPECT_THROW(polygon.points_set({{0, 0}, {1, 1}, {2, 2}}), std::invalid_argument);
    EXPECT_EQ(polygon.points().size(), 3u) << "a refused shape leaves the old one";
}

TEST_F(Physics2DTest, RaysAndCircleCastsReportTheColliderComponents) {
    auto& circle = Make<CircleCollider2D>({4.0f, 0.0f, 0.0f});
    RaycastHit2D hit;
    ASSERT_TRUE(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider, &circle);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    // The length of the vector is the room for hits; the call returns how many it filled in.
    std::vector<RaycastHit2D> hits(4);
    // The circle's path passes 0.9 from the collider's centre, less than the two radii of 0.5
    // together, so it hits. The bare ray two lines on passes at the same distance, outside the
    // radius of 0.5, and misses.
    EXPECT_EQ(Physics2D::CircleCastNonAlloc({0.0f, 0.9f}, 0.5f, {1.0f, 0.0f}, hits), 1);
    EXPECT_EQ(hits[0].collider, &circle);
    EXPECT_EQ(Physics2D::RaycastNonAlloc({0.0f, 0.9f}, {1.0f, 0.0f}, hits), 0);
}

}  // namespace
