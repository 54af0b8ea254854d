// A box collider: edges `size` long around `center`, scaled by the object's scale.
// Add it with GameObject::AddComponent<BoxCollider>(); see Collider for the shared settings.
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other) = default;

    /// Full edge lengths in the object's units; any not positive throws std::invalid_argument.
    const glm::vec3& size() const { return size_; }
    void size_set(const glm::vec3& value);

protected:
    ShapeDesc MakeShape(const glm::vec3& scale) const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace Engine
