// A horizontal slider: pressing or dragging on it sets its value from the pointer's place
// along the view (the pause panel's volumes). Start with `onValueChanged_set(handler)`; screen
// markup binds `onChange` by name, and the handler reads `value()`.
#pragma once

#include <glm/glm.hpp>

#include <functional>

#include "engine/core/Component.h"

namespace Engine {

struct ViewPoint;

class UISlider : public Component {
public:
    using Handler = std::function<void(float value)>;

    /// 0 .. 1, clamped; setting it from code calls no handler.
    float value() const { return value_; }
    void value_set(float value);
    void onValueChanged_set(Handler handler) { onValueChanged_ = std::move(handler); }
    bool interactable = true;

    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.4f};       ///< the track
    glm::vec4 fillColor{1.0f};                     ///< the track left of the handle
    glm::vec4 handleColor{1.0f, 1.0f, 1.0f, 1.0f};  ///< a square as tall as the view

    /// The pointer pressed on or dragged over the slider, in the slider view's units: the value
    /// follows its x across the view, and a change calls the handler.
    void Drag(const ViewPoint& pointer);
    /// Moves the value by `delta` (a key press on the focused slider); a change calls the handler.
    void Nudge(float delta);
    /// Where the pointer last was in the view's units (origin bottom left), while dragging.
    const glm::vec2& pointerPosition() const { return pointerPosition_; }

private:
    float value_ = 0.0f;
    glm::vec2 pointerPosition_{0.0f};
    Handler onValueChanged_;
};

}  // namespace Engine
