// The node of a scene object: parent, children, and local and world position, rotation and scale.
// Start with `position()`/`position_set()` and `SetParent()`. Angles of Euler setters are degrees,
// applied Z first, then X, then Y; forward is +Z, up is +Y, right is +X.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform() = default;

    // [SECTION] Hierarchy
    Transform* parent() const { return parent_; }
    /// Same as `SetParent(parent, true)`.
    void parent_set(Transform* parent) { SetParent(parent, true); }
    /// Moves this node under `parent` (nullptr: to the top). With `worldPositionStays` the world
    /// placement is kept, otherwise the local values are kept. Refuses to make a cycle.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Child by index; std::out_of_range when there is none.
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Direct child of that name, or nullptr.
    Transform* Find(std::string_view childName) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& other) const;

    // [SECTION] Local placement
    const glm::vec3& localPosition() const { return localPosition_; }
    void localPosition_set(const glm::vec3& value) {
        localPosition_ = value;
        Moved();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void localRotation_set(const glm::quat& value) {
        localRotation_ = glm::normalize(value);
        Moved();
    }
    const glm::vec3& localScale() const { return localScale_; }
    void localScale_set(const glm::vec3& value) {
        localScale_ = value;
        Moved();
    }
    glm::vec3 localEulerAngles() const;
    void localEulerAngles_set(const glm::vec3& degrees);

    // [SECTION] World placement
    glm::vec3 position() const;
    void position_set(const glm::vec3& value);
    glm::quat rotation() const;
    void rotation_set(const glm::quat& value);
    glm::vec3 eulerAngles() const;
    void eulerAngles_set(const glm::vec3& degrees);
    /// World scale, ignoring shear from rotated non-uniform parents.
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    /// Kept from the last ask until this node or one above it moves.
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;

    // [SECTION] Movement
    void Translate(const glm::vec3& offset, Space relativeTo = Space::Self);
    /// Rotates by Euler angles in degrees, about the node's own axes or the world's.
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space relativeTo = Space::Self);
    /// Turns the node so its forward points at `target`.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

private:
    friend class Scene;
    friend class GameObject;
    void DetachFromParent();
    /// The world placement of this node and everything below it is out of date. A node whose
    /// world values are known has its parent's known too, so the walk stops at one already out
    /// of date.
    void Moved();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool worldKnown_ = false;
    mutable bool worldRotationKnown_ = false;
};

/// Quaternion of Euler angles in degrees (Z first, then X, then Y).
glm::quat EulerToQuat(const glm::vec3& degrees);
/// Euler angles in degrees, each in [0, 360), of a rotation (the inverse of `EulerToQuat`).
glm::vec3 QuatToEuler(const glm::quat& rotation);

}  // namespace Engine
