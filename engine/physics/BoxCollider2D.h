// A 2D box collider for the 2D queries.
// Add it with GameObject::AddComponent<BoxCollider2D>(); see Collider2D for the shared settings.
#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace Engine {

/// A box with edges `size` long.
class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D& other) = default;
    const glm::vec2& size() const { return size_; }
    /// Any edge not positive throws std::invalid_argument.
    void size_set(const glm::vec2& value);

protected:
    ShapeDesc2D MakeShape(const glm::vec2& scale) const override;

private:
    glm::vec2 size_{1.0f};
};

}  // namespace Engine
