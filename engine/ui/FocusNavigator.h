// Keyboard and controller play of the screens: on the topmost screen that holds the input (one
// with a view blocking the pointer, a dialog), one control has the focus. Arrows, Tab and the
// D-pad move it; Return, Space, keypad Enter and controller A press the focused button; Left
// and Right move a focused slider. The ring around the focused control shows once a key moved
// or pressed, and hides at a mouse move, a click or a touch. Start with `Update` once a frame
// (`ScreenLayer` does it) and `ring()` to draw.
#pragma once

#include <optional>
#include <span>

#include <glm/glm.hpp>

#include "engine/core/WeakRef.h"
#include "engine/ui/Canvas.h"

namespace Engine {

class Input;

class FocusNavigator {
public:
    /// A focused slider moves by this much of its range per key press.
    static constexpr float kSliderStep = 0.1f;

    /// Reads this frame's keys and pointer of `input` over the canvases, topmost first; acts
    /// on the focused control and consumes the keys it used.
    void Update(std::span<Canvas* const> topmostFirst, Input& input);

    /// The focused control, if a screen holds the input and has one.
    const View* focused() const { return focused_.get(); }
    /// Where to draw the focus ring (the focused control's rectangle), while it shows.
    std::optional<ScreenRect> ring() const;

private:
    WeakRef<Canvas> scope_;
    WeakRef<View> focused_;
    bool ringShown_ = false;
    glm::vec3 lastPointer_{0.0f};
};

}  // namespace Engine
