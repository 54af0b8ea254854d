// A rectangle of a screen: the base part of every element declared in screen markup.
// Start with `GameObject::AddComponent<View>()` under an object holding a `Canvas`.
//
// Placement, in canvas units (origin bottom left, y up): the pivot point stands at the
// parent's rectangle point `anchor` (0..1 each way) moved by the node's local position; the
// rectangle of `size` hangs on it at `pivot`. A zero size component stretches to the parent's.
// The node's local scale (x, y) and roll (z) turn the view and everything below it about the
// pivot point. `visible` hides the view and its subtree; `alpha` fades them.
// `blocksPointer` keeps the pointer from what lies below.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

class View : public Component {
public:
    bool visible() const { return visible_; }
    void visible_set(bool value) { visible_ = value; }
    /// Opacity of this view and its subtree, 0..1.
    float alpha() const { return alpha_; }
    void alpha_set(float value) { alpha_ = value; }

    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 size{0.0f, 0.0f};
    /// A visible blocking view under the pointer stops it: nothing below it, on this canvas or
    /// on the canvases under it, is pressed (a dialog's shade over the HUD).
    bool blocksPointer = false;

    /// The view's rectangle before its own scale and roll: minimum corner and size, in the
    /// canvas units of the parent's frame.
    struct Rect {
        glm::vec2 min{0.0f};
        glm::vec2 size{0.0f};
    };
    /// Lays the view out inside `parent`.
    Rect Layout(const Rect& parent) const;
    /// The view's own turn, scale and offset applied to its layout: canvas units to canvas
    /// units, about the pivot point of `rect`.
    glm::mat3 LocalMatrix(const Rect& rect) const;

private:
    bool visible_ = true;
    float alpha_ = 1.0f;
};

}  // namespace Engine
