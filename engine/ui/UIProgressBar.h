// A bar filled from its left edge by a fraction: the HUD's level progress.
// Start with `AddComponent<UIProgressBar>()` beside a `View`, then `fill_set(0.4f)`.
#pragma once

#include <glm/glm.hpp>

#include <algorithm>

#include "engine/core/Component.h"

namespace Engine {

class UIProgressBar : public Component {
public:
    /// 0 .. 1, clamped.
    float fill() const { return fill_; }
    void fill_set(float value) { fill_ = std::clamp(value, 0.0f, 1.0f); }

    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.4f};  ///< the empty track
    glm::vec4 fillColor{1.0f};                ///< the filled part

private:
    float fill_ = 0.0f;
};

}  // namespace Engine
