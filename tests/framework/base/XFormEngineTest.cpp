/*
 * Pins down how a scene node becomes a position-and-rotation pose, and how that pose multiplies
 * with points and with nodes on either side.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "framework/base/XFormEngine.h"
#include "tests/support/EngineFixture.h"

namespace {

class XFormFromNode : public Testing::EngineFixture {};

TEST_F(XFormFromNode, TakesTheWorldPoseAndComposesWithNodes) {
    Engine::Transform& parent = scene().CreateGameObject("parent").transform();
    parent.position_set({1, 2, 3});
    parent.eulerAngles_set({0, 90, 0});
    parent.localScale_set({5, 5, 5});  // scale is not part of a pose
    Engine::Transform& child = scene().CreateGameObject("child", &parent).transform();
    // Turned 90 degrees about y, local +z points along world +x. 0.2 times the parent's scale of 5
    // gives 1, so the child stands at (1 + 1, 2, 3).
    child.localPosition_set({0, 0, 0.2f});

    const Quor::Base::XForm pose = Quor::Base::ToXForm(child);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(pose.position, glm::vec3(2, 2, 3), 1e-4f)));
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    EXPECT_NEAR(std::abs(glm::dot(pose.rotation, parent.rotation())), 1.0f, 1e-5f);
    // The pose maps a local point as the node does, up to scale.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(pose * glm::vec3(0, 0, 1), glm::vec3(3, 2, 3), 1e-4f)));

    const Quor::Base::XForm lifted(glm::vec3(0, 10, 0));
    EXPECT_TRUE(glm::all(glm::epsilonEqual((lifted * child).position, glm::vec3(2, 12, 3), 1e-4f)));
    // The lift runs along the turn axis, so the rotation leaves it alone; with the scale of 5
    // applied, y would be 52.
    EXPECT_TRUE(glm::all(glm::epsilonEqual((child * lifted).position, glm::vec3(2, 12, 3), 1e-4f)));
}

}  // namespace
