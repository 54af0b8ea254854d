/*
 * Checks the transform arithmetic: Euler conversion, world and local placement under a parent,
 * reparenting, rotation and LookAt. Nodes are created in the fixture's scene, placed through one
 * set of accessors and read back through another, so both directions of each conversion are
 * covered. Comparisons use a tolerance because the values pass through quaternions and scale
 * divisions. A parent with zero scale has a test of its own, since its placement can't be
 * inverted.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtx/compatibility.hpp>

#include <stdexcept>

#include "tests/support/EngineFixture.h"

namespace {

// Compares by component with a strict limit. A NaN compares false, so it fails the check. Angles
// are in degrees and are given a wider limit by the callers.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

class Nodes : public Testing::EngineFixture {
protected:
    // Without a parent the node is a root of the scene.
    Engine::Transform& Node(const char* name, Engine::Transform* parent = nullptr) {
        return scene().CreateGameObject(name, parent).transform();
    }
};

TEST(EulerAngles, RoundTripAndAxisOrder) {
    // The angles lie in [0, 360), the range they are read back in. X stays below 90, where Y and Z
    // would turn about the same axis and the triple would no longer be unique.
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {0, 270, 0}, {80, 350, 5}};
    for (const glm::vec3& degrees : cases) {
        const glm::vec3 back = Engine::QuatToEuler(Engine::EulerToQuat(degrees));
        EXPECT_TRUE(Near(back, degrees, 1e-2f)) << degrees.x << "," << degrees.y << "," << degrees.z << " -> "
                                               << back.x << "," << back.y << "," << back.z;
    }
    // Z is applied first, then X, then Y: (0,90,0) turns forward (+Z) to +X.
    EXPECT_TRUE(Near(Engine::EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}));
    // X takes up (+Y) to +Z, then Y takes +Z to +X. With Y first, up would stay put and end at +Z.
    EXPECT_TRUE(Near(Engine::EulerToQuat({90, 90, 0}) * glm::vec3(0, 1, 0), {1, 0, 0}));
    // Negative angles come back in [0, 360).
    EXPECT_TRUE(Near(Engine::QuatToEuler(Engine::EulerToQuat({0, -90, 0})), {0, 270, 0}, 1e-2f));
}

TEST_F(Nodes, WorldPlacementComposesParents) {
    Engine::Transform& parent = Node("parent");
    parent.position_set({10, 0, 0});
    parent.eulerAngles_set({0, 90, 0});
    parent.localScale_set({2, 2, 2});
    Engine::Transform& child = Node("child", &parent);
    child.localPosition_set({0, 0, 1});

    // (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by (10, 0, 0).
    EXPECT_TRUE(Near(child.position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child.forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child.lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(parent.InverseTransformPoint(child.position()), {0, 0, 1}));

    // The world offset from the parent is (0, 4, 0). The turn about y leaves it alone and the
    // scale of 2 halves it.
    child.position_set({10, 4, 0});
    EXPECT_TRUE(Near(child.localPosition(), {0, 2, 0}));
    // To have no world rotation under a parent turned by 90, the child needs -90 locally, which
    // reads back as 270.
    child.rotation_set(glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(Near(child.localEulerAngles(), {0, 270, 0}, 1e-2f));
}

TEST_F(Nodes, AParentScaledToZeroStillGivesFinitePlacements) {
    const auto finite = [](const glm::vec3& v) { return glm::all(glm::isfinite(v)); };
    Engine::Transform& parent = Node("grow-in");
    parent.position_set({3, 0, 0});
    Engine::Transform& child = Node("child", &parent);
    // All axes flat (a text outside its keyframes), then one axis flat.
    for (const glm::vec3 scale : {glm::vec3(0.0f), glm::vec3(2.0f, 0.0f, 1.0f)}) {
        parent.localScale_set(scale);
        // Finding the local position means dividing by the parent's scale, which is zero on at
        // least one axis here.
        child.position_set({5, 5, 5});
        ASSERT_TRUE(finite(child.localPosition()));
        // The sign is 0 on a flat axis and 1 on the others, so the offset (2, 5, 5) survives just
        // where there is scale. For (2, 0, 1) the result is (5, 0, 5), for all zero it is (3, 0,
        // 0).
        EXPECT_TRUE(Near(child.position(), glm::vec3(3, 0, 0) + glm::vec3(2, 5, 5) * glm::sign(scale)))
            << "a flat axis keeps the parent's place on it";
        EXPECT_TRUE(finite(parent.InverseTransformPoint({1, 2, 3})));
        Engine::Transform& moved = Node("moved");
        moved.position_set({1, 1, 1});
        // Keeping the world placement also derives a local scale from the parent's, so both values
        // are checked.
        moved.SetParent(&parent, true);
        EXPECT_TRUE(finite(moved.localPosition()));
        EXPECT_TRUE(finite(moved.localScale()));
    }
    parent.localScale_set({2.0f, 0.0f, 1.0f});
    child.position_set({5, 0, 5});
    // The offset (2, 0, 5) divided by the scales 2 and 1 gives x = 1 and z = 5; the flat y axis
    // gives 0.
    EXPECT_TRUE(Near(child.localPosition(), {1, 0, 5}));
}

TEST_F(Nodes, ReparentingKeepsWorldOrLocalPlacementAsAsked) {
    Engine::Transform& folder = Node("folder");
    folder.position_set({0, 5, 0});
    Engine::Transform& keepWorld = Node("a");
    keepWorld.position_set({1, 1, 1});
    Engine::Transform& keepLocal = Node("b");
    keepLocal.position_set({1, 1, 1});

    // True keeps the world position, so the local one becomes (1, 1, 1) minus (0, 5, 0). False on
    // the next line keeps the local one, so the node moves up by 5.
    keepWorld.SetParent(&folder, true);
    keepLocal.SetParent(&folder, false);

    EXPECT_TRUE(Near(keepWorld.position(), {1, 1, 1}));
    EXPECT_TRUE(Near(keepWorld.localPosition(), {1, -4, 1}));
    EXPECT_TRUE(Near(keepLocal.localPosition(), {1, 1, 1}));
    EXPECT_TRUE(Near(keepLocal.position(), {1, 6, 1}));
    EXPECT_EQ(folder.childCount(), 2);
    EXPECT_EQ(&folder.GetChild(1), &keepLocal);
    EXPECT_EQ(folder.Find("a"), &keepWorld);
    EXPECT_EQ(&keepLocal.root(), &folder);

    keepLocal.SetSiblingIndex(0);
    EXPECT_EQ(&folder.GetChild(0), &keepLocal);
    // Without the second argument the world placement is kept: the node stays at (1, 6, 1) and
    // doesn't fall back to its local (1, 1, 1).
    keepLocal.SetParent(nullptr);
    EXPECT_EQ(folder.childCount(), 1);
    EXPECT_TRUE(Near(keepLocal.position(), {1, 6, 1}));
    EXPECT_THROW(folder.GetChild(3), std::out_of_range);
}

TEST_F(Nodes, RefusesCycles) {
    Engine::Transform& a = Node("a");
    Engine::Transform& b = Node("b", &a);
    // b is already below a, so this would close a loop. The parent check at the end shows that the
    // refusal left the tree as it was.
    EXPECT_THROW(a.SetParent(&b), std::invalid_argument);
    EXPECT_THROW(a.SetParent(&a), std::invalid_argument);
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(Nodes, RotateAboutOwnOrWorldAxes) {
    Engine::Transform& node = Node("n");
    node.eulerAngles_set({90, 0, 0});  // forward now points down
    Engine::Transform& turnedSelf = Node("s");
    turnedSelf.eulerAngles_set({90, 0, 0});
    // Turns about the node's own forward, which points down by now. Forward stays and right moves
    // to where up was, +Z.
    turnedSelf.Rotate(glm::vec3(0, 0, 1), 90.0f, Engine::Space::Self);
    // Turns about the world's y axis. Forward lies along that axis and stays, while up goes from
    // +Z to +X.
    node.Rotate(glm::vec3(0, 1, 0), 90.0f, Engine::Space::World);
    EXPECT_TRUE(Near(node.forward(), {0, -1, 0}));
    EXPECT_TRUE(Near(node.up(), {1, 0, 0}));
    EXPECT_TRUE(Near(turnedSelf.forward(), {0, -1, 0}));
    EXPECT_TRUE(Near(turnedSelf.right(), {0, 0, 1}));

    Engine::Transform& looker = Node("l");
    // The target lies straight behind a node at the origin that faces +Z, so this asks for a half
    // turn.
    looker.LookAt({0, 0, -5});
    EXPECT_TRUE(Near(looker.forward(), {0, 0, -1}));
}

}  // namespace
