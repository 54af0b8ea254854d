// A rigid pose: a position and a unit rotation; it maps a point by rotating it, then translating.
// Start with `operator*(XForm, glm::vec3)` (map a point) and `Multiply` (compose two poses).
//
//   XForm parentToWorld = ...;
//   glm::vec3 world = parentToWorld * localPoint;
//   XForm childToWorld = parentToWorld * childToParent;   // (a * b) * p == a * (b * p)
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Quor::Base {

struct XForm {
    static const XForm identity;

    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // glm takes w first: this is (0, 0, 0, 1)

    /// The identity pose.
    constexpr XForm() = default;
    /// A pose at `pos` with the identity rotation.
    constexpr explicit XForm(const glm::vec3& pos) : position(pos) {}
    constexpr XForm(const glm::vec3& pos, const glm::quat& rot) : position(pos), rotation(rot) {}

    /// The translation-rotation matrix of the pose (scale 1).
    explicit operator glm::mat4() const;

    /// The pose that undoes this one: `Inverse() * (xf * p) == p`.
    XForm Inverse() const;

    /// The pose that applies `a` first, then this one: rotation = this.rotation * a.rotation,
    /// position = this.position + this.rotation * a.position. Both are rigid, so the
    /// result is too (scale stays 1), and its matrix is the product of the two matrices.
    XForm Multiply(const XForm& a) const;

    friend XForm operator*(const XForm& lhs, const XForm& rhs) { return lhs.Multiply(rhs); }
    /// Rotates `v`, then translates it.
    friend glm::vec3 operator*(const XForm& xf, const glm::vec3& v) { return xf.position + xf.rotation * v; }
    /// The same as `xf * v`.
    friend glm::vec3 operator*(const glm::vec3& v, const XForm& xf) { return xf * v; }

    friend bool operator==(const XForm&, const XForm&) = default;
};

inline constexpr XForm XForm::identity{};

}  // namespace Quor::Base
