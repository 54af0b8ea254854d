/*
 * Places a view in two steps: Layout finds its unturned rectangle, then LocalMatrix scales and
 * rolls about that rectangle's pivot point.
 */
#include "engine/ui/View.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "engine/core/Transform.h"

namespace Engine {

View::Rect View::Layout(const Rect& parent) const {
    const glm::vec3 offset = transform().localPosition();
    Rect rect;
    rect.size = {size.x > 0.0f ? size.x : parent.size.x, size.y > 0.0f ? size.y : parent.size.y};
    // In an 800 × 600 parent at the origin, a centred 200 × 100 view has its pivot point at (400,
    // 300) and its minimum corner at (300, 250).
    const glm::vec2 pivotPoint = parent.min + anchor * parent.size + glm::vec2(offset.x, offset.y);
    rect.min = pivotPoint - pivot * rect.size;
    return rect;
}

glm::mat3 View::LocalMatrix(const Rect& rect) const {
    const glm::vec2 p = rect.min + pivot * rect.size;
    const glm::vec3 scale = transform().localScale();
    const float roll = glm::roll(transform().localRotation());
    const float c = std::cos(roll);
    const float s = std::sin(roll);
    // T(p) · R · S · T(-p), column-major
    glm::mat3 m(1.0f);
    m[0] = {c * scale.x, s * scale.x, 0.0f};
    m[1] = {-s * scale.y, c * scale.y, 0.0f};
    // This offset keeps p in place: with scale 2, no roll and p = (10, 0) it is (-10, 0).
    m[2] = {p.x - (m[0].x * p.x + m[1].x * p.y), p.y - (m[0].y * p.x + m[1].y * p.y), 1.0f};
    return m;
}

}  // namespace Engine
