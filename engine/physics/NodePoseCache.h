// Internal to the physics system: world poses of nodes read once per step, reusing the last
// parent's world placement, since the bodies of a tower share one parent.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class NodePoseCache {
public:
    /// The node's world position and rotation, computed as Transform::position() and
    /// Transform::rotation() do. Valid while no node moves; make a new cache for each step.
    Pose Of(const Transform& node) {
        const Transform* parent = node.parent();
        if (parent == nullptr) {
            return {node.localPosition(), node.localRotation()};
        }
        if (parent != parent_) {
            parent_ = parent;
            matrix_ = parent->localToWorldMatrix();
            rotation_ = parent->rotation();
        }
        return {glm::vec3(matrix_ * glm::vec4(node.localPosition(), 1.0f)),
                glm::normalize(rotation_ * node.localRotation())};
    }

private:
    const Transform* parent_ = nullptr;
    glm::mat4 matrix_{1.0f};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Engine
