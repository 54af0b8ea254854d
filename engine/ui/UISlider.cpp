#include "engine/ui/UISlider.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace Engine {

void UISlider::value_set(float value) { value_ = std::clamp(value, 0.0f, 1.0f); }

void UISlider::Drag(const ViewPoint& pointer) {
    pointerPosition_ = pointer.position;
    const float before = value_;
    value_set(pointer.size.x > 0.0f ? pointer.position.x / pointer.size.x : 0.0f);
    // Compared after clamping, so dragging further past an end calls nothing.
    if (value_ != before && onValueChanged_) {
        onValueChanged_(value_);
    }
}

void UISlider::Nudge(float delta) {
    const float before = value_;
    value_set(value_ + delta);
    if (value_ != before && onValueChanged_) {
        onValueChanged_(value_);
    }
}

}  // namespace Engine
