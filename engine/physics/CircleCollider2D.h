// A 2D circle collider for the 2D queries.
// Add it with GameObject::AddComponent<CircleCollider2D>(); see Collider2D for the shared settings.
#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace Engine {

/// A circle of `radius` (scaled by the larger of the object's x and y scale).
class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() = default;
    CircleCollider2D(const CircleCollider2D& other) = default;
    float radius() const { return radius_; }
    /// Not positive throws std::invalid_argument.
    void radius_set(float value);

protected:
    ShapeDesc2D MakeShape(const glm::vec2& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace Engine
