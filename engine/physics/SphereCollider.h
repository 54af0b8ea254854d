// A sphere collider: `radius` around `center`, scaled by the largest axis of the object's scale.
// Add it with GameObject::AddComponent<SphereCollider>(); see Collider for the shared settings.
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& other) = default;

    /// Radius in the object's units; not positive throws std::invalid_argument.
    float radius() const { return radius_; }
    void radius_set(float value);

protected:
    ShapeDesc MakeShape(const glm::vec3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace Engine
