/*
 * Builds small scenes of colliders and casts rays and circles through them to check which hits the
 * 3D and 2D helpers keep. The filters ignore given colliders, accept only given ones, or skip
 * everything under given root objects. The casts use a shared hit buffer, so many tests end by
 * checking that its used slots were reset. Expected distances follow from the collider positions
 * set in the fixture constructors. The count returned by the all-hits forms is that of the
 * unfiltered cast, so it can exceed the number of stored results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/RigidBody.h"
#include "framework/collections/TempList.h"
#include "framework/utils/Physics2DUtil.h"
#include "framework/utils/PhysicsUtil.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;
using Quor::Utils::Physics2DUtil;
using Quor::Utils::PhysicsUtil;

// The ray starts above every object the 3D tests create, so it enters each collider from outside.
const glm::vec3 kTop{0.0f, 20.0f, 0.0f};
const glm::vec3 kDown{0.0f, -1.0f, 0.0f};

/// Five boxes stacked under the ray, from y = 8 (nearest) down to y = 0.
class PhysicsUtilTest : public Testing::EngineFixture {
protected:
    PhysicsUtilTest() {
        for (int i = 0; i < 5; ++i) {
            auto& object = scene().CreateGameObject("Box");
            object.transform().position_set({0.0f, 2.0f * static_cast<float>(4 - i), 0.0f});
            boxes.push_back(&object.AddComponent<BoxCollider>());
        }
    }

    // Compares the first count slots with a default hit. Pass the number of colliders the last
    // cast could have struck; a smaller number would miss leftovers, and the buffer must hold at
    // least that many.
    static bool BufferIsClear(int count) {
        const auto buffer = PhysicsUtil::NonAllocRaycastBuffer();
        return std::all_of(buffer.begin(), buffer.begin() + count, [](const RaycastHit& h) { return h == RaycastHit{}; });
    }

    // The pointers are borrowed from components attached to scene objects, so they must not be
    // used after those objects are gone.
    std::vector<BoxCollider*> boxes;  // nearest first
    // Turns box indices into a filter list in the given order, without sorting, so a test can name
    // a farther box first. An index must be from 0 to 4, as it is not checked.
    std::vector<Collider*> Set(std::initializer_list<int> indices) const {
        std::vector<Collider*> set;
        for (int i : indices) {
            set.push_back(boxes[static_cast<std::size_t>(i)]);
        }
        return set;
    }
};

TEST_F(PhysicsUtilTest, IgnoringSkipsToTheNextNearestAndLeavesTheBufferClear) {
    RaycastHit hit;
    ASSERT_TRUE(PhysicsUtil::RaycastIgnoring(kTop, kDown, hit, Set({0, 1})));
    EXPECT_EQ(hit.collider, boxes[2]);
    // Box 2 is centred at y = 4 with its top at 4.5, so the ray travels 15.5.
    EXPECT_NEAR(hit.distance, 20.0f - 4.5f, 1e-3f);
    EXPECT_TRUE(BufferIsClear(5));

    EXPECT_FALSE(PhysicsUtil::RaycastIgnoring(kTop, kDown, hit, Set({0, 1, 2, 3, 4})));
    // A miss overwrites the hit from the earlier success, so callers do not see a stale collider.
    EXPECT_EQ(hit, RaycastHit{});
    EXPECT_TRUE(BufferIsClear(5));
    // The highest box top is at 8.5, 11.5 below the origin, so a length of 5 ends in empty space
    // even with no exclusions.
    EXPECT_FALSE(PhysicsUtil::RaycastIgnoring(kTop, kDown, Set({}), 5.0f)) << "nothing within 5";
}

TEST_F(PhysicsUtilTest, AgainstAcceptsOnlyTheGivenColliders) {
    RaycastHit hit;
    ASSERT_TRUE(PhysicsUtil::RaycastAgainst(kTop, kDown, hit, Set({3, 1})));
    EXPECT_EQ(hit.collider, boxes[1]) << "the nearest of the set, not the first named";
    // An empty accept list accepts nothing, whereas an empty ignore list filters nothing out.
    EXPECT_FALSE(PhysicsUtil::RaycastAgainst(kTop, kDown, hit, Set({})));
    EXPECT_EQ(hit, RaycastHit{});

    // Moving the box to another layer must not hide it from the single-collider form.
    boxes[4]->gameObject().layer_set(7);
    ASSERT_TRUE(PhysicsUtil::RaycastAgainst(kTop, kDown, hit, *boxes[4]));
    EXPECT_EQ(hit.collider, boxes[4]);
    boxes[4]->isTrigger_set(true);
    EXPECT_TRUE(PhysicsUtil::RaycastAgainst(kTop, kDown, *boxes[4])) << "triggers are included";
    // The bottom box has its top at 0.5, 19.5 away, so a length of 10 cannot reach it.
    EXPECT_FALSE(PhysicsUtil::RaycastAgainst(kTop, kDown, *boxes[4], 10.0f));
    EXPECT_TRUE(BufferIsClear(5));
}

TEST_F(PhysicsUtilTest, ClientAndExcludeSkipEveryColliderOfTheirRoots) {
    // A client with a body on its root and a collider on a child, nearest to the ray's origin.
    auto& client = scene().CreateGameObject("Client");
    client.transform().position_set({0, 14, 0});
    client.AddComponent<RigidBody>().isKinematic_set(true);
    auto& child = scene().CreateGameObject("ClientPart", &client.transform());
    child.AddComponent<BoxCollider>();
    RaycastHit hit;
    // A null client and a null exclusion filter nothing, so the client's child is the nearest hit.
    ASSERT_TRUE(PhysicsUtil::Raycast(nullptr, kTop, kDown, hit, nullptr));
    EXPECT_EQ(&hit.collider->gameObject(), &child);

    // The client passed in is the root, yet the skipped collider sits on its child, so matching
    // has to go through the root and not the hit object itself.
    ASSERT_TRUE(PhysicsUtil::Raycast(&client, kTop, kDown, hit, nullptr));
    EXPECT_EQ(hit.collider, boxes[0]);
    ASSERT_TRUE(PhysicsUtil::Raycast(&client, kTop, kDown, hit, &boxes[0]->gameObject()));
    EXPECT_EQ(hit.collider, boxes[1]);
    // The client part adds a sixth collider under the ray, so six slots are checked.
    EXPECT_TRUE(BufferIsClear(6));
}

TEST_F(PhysicsUtilTest, AllIntoAShortArrayKeepsWhatFitsAndAnswersTheCastCount) {
    std::vector<RaycastHit> two(2);
    // All five boxes pass the filter but only two fit. The order of an all-hits result is not
    // assumed, so the checks ask for two different colliders, not for the nearest ones.
    EXPECT_EQ(PhysicsUtil::RaycastAllAgainst(kTop, kDown, std::span<RaycastHit>(two), Set({0, 1, 2, 3, 4})), 5);
    EXPECT_NE(two[0].collider, nullptr);
    EXPECT_NE(two[1].collider, nullptr);
    EXPECT_NE(two[0].collider, two[1].collider);
    EXPECT_TRUE(BufferIsClear(5));

    std::vector<RaycastHit> grown;
    // The return value still counts the ignored box: 5 were struck, 4 are stored.
    EXPECT_EQ(PhysicsUtil::RaycastAllIgnoring(kTop, kDown, grown, Set({2})), 5);
    EXPECT_EQ(grown.size(), 4u);
    auto list = Quor::Collections::TempList<RaycastHit>::GetList();
    EXPECT_EQ(PhysicsUtil::RaycastAllAgainst(kTop, kDown, *list, Set({2, 4})), 5);
    EXPECT_EQ(list->Count(), 2u);

    const std::vector<RaycastHit> fresh = PhysicsUtil::RaycastAllIgnoring(kTop, kDown, Set({0, 1, 2}));
    ASSERT_EQ(fresh.size(), 2u);
    for (const auto& h : fresh) {
        EXPECT_TRUE(h.collider == boxes[3] || h.collider == boxes[4]);
    }
    EXPECT_TRUE(PhysicsUtil::RaycastAllAgainst(kTop, kDown, Set({}), 3.0f).empty());
    const Engine::Ray ray{kTop, kDown};
    // Five colliders are struck but one is accepted, and it is packed into slot 0. The caller
    // cannot use the return value as the number of valid entries.
    EXPECT_EQ(PhysicsUtil::RaycastAllAgainst(ray, std::span<RaycastHit>(two), Set({4})), 5);
    EXPECT_EQ(two[0].collider, boxes[4]);
    EXPECT_EQ(PhysicsUtil::RaycastAllIgnoring(ray, Set({0})).size(), 4u);
    EXPECT_TRUE(BufferIsClear(5));
}

// NaN compares false with everything under the plain operators, which would break the ordering a
// sort relies on. Placing it before numbers and equal to itself keeps the order consistent.
TEST(RaycastHitDistanceComparerTest, OrdersByDistanceWithNaNFirst) {
    const auto& comparer = Quor::Utils::RaycastHitDistanceComparer::Default();
    EXPECT_EQ(&comparer, &Quor::Utils::RaycastHitDistanceComparer::Default());
    RaycastHit near{{}, {}, 1.0f, nullptr};
    RaycastHit far{{}, {}, 2.0f, nullptr};
    RaycastHit nan{{}, {}, NAN, nullptr};
    EXPECT_LT(comparer.Compare(near, far), 0);
    EXPECT_GT(comparer.Compare(far, near), 0);
    EXPECT_EQ(comparer.Compare(far, far), 0);
    EXPECT_LT(comparer.Compare(nan, near), 0);
    EXPECT_EQ(comparer.Compare(nan, nan), 0);
}

/// Three 2D circles along +x and a box above the first.
class Physics2DUtilTest : public Testing::EngineFixture {
protected:
    Physics2DUtilTest() {
        for (int i = 0; i < 3; ++i) {
            auto& object = scene().CreateGameObject("Circle");
            object.transform().position_set({3.0f * static_cast<float>(i + 1), 0.0f, 0.0f});
            circles.push_back(&object.AddComponent<CircleCollider2D>());
        }
        auto& object = scene().CreateGameObject("Box");
        object.transform().position_set({3.0f, 4.0f, 0.0f});
        box = &object.AddComponent<BoxCollider2D>();
    }

    static bool BufferIsClear(int count) {
        const auto buffer = Physics2DUtil::NonAllocRaycastBuffer();
        return std::all_of(buffer.begin(), buffer.begin() + count,
                           [](const RaycastHit2D& h) { return h == RaycastHit2D{}; });
    }

    // Nearest to the origin first, at x = 3, 6 and 9; the circles and the box are borrowed from
    // the scene like the 3D boxes.
    std::vector<CircleCollider2D*> circles;
    BoxCollider2D* box = nullptr;
};

TEST_F(Physics2DUtilTest, NearestQueriesFilterByColliderAndRoot) {
    RaycastHit2D hit;
    const std::vector<Collider2D*> first{circles[0]};
    ASSERT_TRUE(Physics2DUtil::RaycastIgnoring({0, 0}, {1, 0}, hit, first));
    EXPECT_EQ(hit.collider, circles[1]);
    // The second circle is centred at 6 with radius 0.5, so its near edge is 5.5 away.
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    // The client removes the first circle and the exclusion removes the second, which leaves the
    // third.
    ASSERT_TRUE(Physics2DUtil::Raycast(&circles[0]->gameObject(), {0, 0}, {1, 0}, hit, &circles[1]->gameObject()));
    EXPECT_EQ(hit.collider, circles[2]);
    const std::vector<Collider2D*> lastTwo{circles[2], circles[1]};
    ASSERT_TRUE(Physics2DUtil::RaycastAgainst({0, 0}, {1, 0}, hit, lastTwo));
    EXPECT_EQ(hit.collider, circles[1]);
    // The third circle begins at 8.5, just past the length of 8.
    EXPECT_FALSE(Physics2DUtil::RaycastAgainst({0, 0}, {1, 0}, *circles[2], 8.0f));
    EXPECT_TRUE(BufferIsClear(3));
}

TEST_F(Physics2DUtilTest, CollidersCastTheirOwnShapesAndCirclesSweep) {
    // Only the first circle has the box above it.
    const std::vector<Collider2D*> middle{circles[1]};
    const std::vector<Collider2D*> firstTwo{circles[1], circles[0]};
    // These overloads take a direction and the colliders to cast. Above the middle circle there is
    // nothing at x = 6, while the list of two succeeds through the first circle at x = 3.
    EXPECT_FALSE(Physics2DUtil::RaycastAgainst(glm::vec2(0, 1), middle));
    EXPECT_TRUE(Physics2DUtil::RaycastAgainst(glm::vec2(0, 1), firstTwo));
    // The box begins at y = 3.5, so a cast of length 2 from the circle ends before it.
    EXPECT_FALSE(Physics2DUtil::RaycastAgainst(glm::vec2(0, 1), firstTwo, 2.0f));

    box->gameObject().transform().position_set({6.0f, 4.0f, 0.0f});  // queries place colliders first
    EXPECT_TRUE(Physics2DUtil::RaycastAgainst(glm::vec2(0, 1), middle));

    std::vector<RaycastHit2D> results(8);
    const std::vector<Collider2D*> ignored{circles[2]};
    // The radii add up to 1, more than the offset of 0.8, so each circle is touched. The count of
    // 3 includes the ignored one.
    EXPECT_EQ(Physics2DUtil::CirclecastAllIgnoring({0, 0.8f}, 0.5f, {1, 0}, results, ignored), 3)
        << "a circle 0.8 above the axis still grazes all three";
    // Unfilled entries keep a null collider, so counting non-null ones gives the hits that were
    // stored.
    EXPECT_EQ(std::count_if(results.begin(), results.end(), [](const RaycastHit2D& h) { return h.collider; }), 2);
    EXPECT_TRUE(BufferIsClear(3));
}

}  // namespace
