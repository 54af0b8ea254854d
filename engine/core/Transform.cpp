#define GLM_ENABLE_EXPERIMENTAL
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

namespace {
float Wrap360(float degrees) {
    // fmod keeps the sign of its input: -450 leaves -90, which the next step lifts to 270.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // Values a rounding error below 360 read as 0, the way they were most likely set.
    if (wrapped >= 360.0f - 1e-4f) {
        wrapped = 0.0f;
    }
    return wrapped;
}
}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    // The rightmost factor acts on a vector first, so the order of this product is what makes the
    // turn Z, X, Y. QuatToEuler extracts in the same order; change both together.
    return glm::normalize(glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) *
                          glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
                          glm::angleAxis(radians.z, glm::vec3(0, 0, 1)));
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    // Different angles can describe one rotation, so the input of EulerToQuat may not come back.
    // Pitch is extracted between -90 and 90 before wrapping: (100, 0, 0) reads back as about (80,
    // 180, 180).
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), yaw, pitch, roll);
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

// [SECTION] Hierarchy

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    scene().CheckMovable(*this, parent);
    if (parent != nullptr) {
        if (parent->IsChildOf(*this)) {
            throw std::invalid_argument("parent");
        }
        if (&parent->scene() != &scene()) {
            throw std::invalid_argument("parent");
        }
    }
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();

    DetachFromParent();
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    Moved();
    if (worldPositionStays) {
        position_set(worldPosition);
        rotation_set(worldRotation);
        const glm::vec3 parentScale = parent_ != nullptr ? parent_->lossyScale() : glm::vec3(1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            if (parentScale[axis] != 0.0f) {
                localScale_[axis] = worldScale[axis] / parentScale[axis];
            }
        }
        Moved();
    }
    scene().RefreshActive(gameObject());
}

void Transform::DetachFromParent() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        parent_ = nullptr;
        Moved();
    }
}

void Transform::Moved() {
    if (!worldKnown_ && !worldRotationKnown_) {
        return;
    }
    worldKnown_ = false;
    worldRotationKnown_ = false;
    for (Transform* child : children_) {
        child->Moved();
    }
}

Transform& Transform::root() {
    Transform* node = this;
    while (node->parent_ != nullptr) {
        node = node->parent_;
    }
    return *node;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw std::out_of_range("child index " + std::to_string(index) + " of '" + name() + "'");
    }
    return *children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children_) {
        if (child->name() == childName) {
            return child;
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the node is taken out, so the largest index means the last place. With three
    // siblings, index 9 becomes 2 and the node is appended behind the other two.
    const auto clamped = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(clamped), this);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* node = this; node != nullptr; node = node->parent_) {
        if (node == &other) {
            return true;
        }
    }
    return false;
}

// [SECTION] Placement

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::localEulerAngles_set(const glm::vec3& degrees) {
    localRotation_ = EulerToQuat(degrees);
    Moved();
}

glm::vec3 Transform::position() const {
    if (parent_ == nullptr) {
        return localPosition_;
    }
    return glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1.0f));
}

void Transform::position_set(const glm::vec3& value) {
    if (parent_ == nullptr) {
        localPosition_ = value;
    } else {
        localPosition_ = glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(value, 1.0f));
    }
    Moved();
}

glm::quat Transform::rotation() const {
    if (!worldRotationKnown_) {
        worldRotation_ = parent_ == nullptr ? localRotation_ : glm::normalize(parent_->rotation() * localRotation_);
        worldRotationKnown_ = true;
    }
    return worldRotation_;
}

void Transform::rotation_set(const glm::quat& value) {
    if (parent_ == nullptr) {
        localRotation_ = glm::normalize(value);
    } else {
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * value);
    }
    Moved();
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::eulerAngles_set(const glm::vec3& degrees) { rotation_set(EulerToQuat(degrees)); }

glm::vec3 Transform::lossyScale() const {
    return parent_ == nullptr ? localScale_ : parent_->lossyScale() * localScale_;
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    position_set(position);
    rotation_set(rotation);
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (!worldKnown_) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                                glm::scale(glm::mat4(1.0f), localScale_);
        world_ = parent_ == nullptr ? local : parent_->localToWorldMatrix() * local;
        worldKnown_ = true;
    }
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    // Undone step by step rather than by a matrix inverse: a node scaled to zero on an axis (a
    // grow-in effect) flattens that axis to the node's own place instead of giving NaN.
    glm::vec3 inverseScale(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        if (localScale_[axis] != 0.0f) {
            inverseScale[axis] = 1.0f / localScale_[axis];
        }
    }
    // The inverse steps in reverse order: move back, rotate back, then unscale. For the same
    // reason the parent's inverse stands on the right below and acts first on a world point.
    const glm::mat4 local = glm::scale(glm::mat4(1.0f), inverseScale) * glm::mat4_cast(glm::inverse(localRotation_)) *
                            glm::translate(glm::mat4(1.0f), -localPosition_);
    return parent_ == nullptr ? local : local * parent_->worldToLocalMatrix();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(point, 1.0f));
}

// Uses the rotation alone, so the length of the vector is kept and neither position nor scale
// affects it. TransformPoint applies all three.
glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const { return rotation() * direction; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(rotation()) * direction;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }

// [SECTION] Movement

void Transform::Translate(const glm::vec3& offset, Space relativeTo) {
    if (relativeTo == Space::Self) {
        // The offset turns with the node but is not scaled: (0, 0, 2) moves it two world units
        // along forward even under a scaled parent.
        position_set(position() + TransformDirection(offset));
    } else {
        position_set(position() + offset);
    }
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    const glm::quat delta = EulerToQuat(eulerDegrees);
    if (relativeTo == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * delta);
        Moved();
    } else {
        rotation_set(delta * rotation());
    }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space relativeTo) {
    const glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (relativeTo == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * delta);
        Moved();
    } else {
        rotation_set(delta * rotation());
    }
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - position();
    // A target at the node's own place gives no direction, and normalizing a zero vector would put
    // NaN into the rotation, so the node keeps its current one.
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    // quatLookAtLH looks along +Z, matching `forward()`.
    rotation_set(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

}  // namespace Engine
