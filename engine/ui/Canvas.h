// The root of a screen: lays out the views below it at a reference resolution scaled to the
// screen, draws them into a 2D draw list and hands pointer presses to their buttons.
// Start with `AddComponent<Canvas>()` on a root object and views below it; each frame the
// canvas takes the screen size and pointer of the engine, and `ScreenLayer` draws it.
// Pointer positions are screen pixels, origin bottom left.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/DrawList2D.h"
#include "engine/ui/View.h"

namespace Engine {

class GlyphAtlas;
class UIButton;

class Canvas : public Behaviour {
public:
    /// Layout size the screens are designed at, in canvas units.
    glm::vec2 referenceResolution{720.0f, 1280.0f};
    /// 0 scales to fit the width, 1 the height, between blends them (logarithmically).
    float matchWidthOrHeight = 0.5f;
    /// Canvases draw in rising order, equal ones in scene order: a higher one covers the rest.
    int sortingOrder = 0;

    glm::vec2 screenSize() const { return screenSize_; }
    void screenSize_set(const glm::vec2& pixels) { screenSize_ = pixels; }
    /// Pixels per canvas unit for the current screen.
    float scaleFactor() const;
    /// The canvas rectangle in canvas units (the screen at the scale factor).
    View::Rect rect() const;
    /// Screen pixels (origin bottom left) to canvas units, and back.
    glm::vec2 ScreenToCanvas(const glm::vec2& pixel) const { return pixel / scaleFactor(); }
    glm::vec2 CanvasToScreen(const glm::vec2& point) const { return point * scaleFactor(); }

    /// Appends the visible views below this canvas, in node order (later ones on top).
    void BuildDrawList(DrawList2D& list, GlyphAtlas& atlas) const;
    /// The topmost visible, interactable button under `pixel`, or null.
    UIButton* HitButton(const glm::vec2& pixel) const;

    // [SECTION] Pointer, in screen pixels (origin bottom left)
    void PointerDown(const glm::vec2& pixel);
    /// A release over the button pressed clicks it.
    void PointerUp(const glm::vec2& pixel);

protected:
    /// Takes the screen size and the pointer (mouse, or the first finger) of the engine.
    void Update() override;

private:
    WeakRef<UIButton> pressed_;
    glm::vec2 screenSize_{720.0f, 1280.0f};
};

}  // namespace Engine
