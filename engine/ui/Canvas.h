// The root of a screen: lays out the views below it at a reference resolution scaled to the
// screen, draws them into a 2D draw list and finds what the pointer is over.
// Start with `AddComponent<Canvas>()` on a root object and views below it; `ScreenLayer` draws
// every canvas in `sortOrder` and routes the pointer to the topmost one that takes it.
// Pointer positions are screen pixels, origin bottom left.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/text/TextDrawer.h"
#include "engine/ui/DrawList2D.h"
#include "engine/ui/View.h"

namespace Engine {

class GlyphAtlas;
class UIButton;
class UISlider;
class UIText;

/// What lies under the pointer on one canvas.
struct PointerHit {
    /// The topmost view that takes the pointer (a button, a slider or a blocking view), or null:
    /// the pointer passes to the canvases below.
    const View* view = nullptr;
    UIButton* button = nullptr;  ///< set when `view` is an interactable button
    UISlider* slider = nullptr;  ///< set when `view` is an interactable slider
};

/// A rectangle on screen in pixels, origin bottom left.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 centre() const { return (min + max) * 0.5f; }
};

/// A control a player can press or drag, where it stands now.
struct ControlPlace {
    const View* view = nullptr;
    UIButton* button = nullptr;  ///< set for a button
    UISlider* slider = nullptr;  ///< set for a slider
    ScreenRect rect;             ///< the bounding box of the view as drawn
};

/// Where one visible text of a canvas lands: its glyphs' bounds in screen pixels (origin top
/// left, y down), outline included. A text with nothing to draw has a zero-size box.
struct DrawnText {
    const UIText* text = nullptr;
    const View* view = nullptr;
    Box2D ink;
};

/// A point in a view's own units: origin its bottom-left corner, y up, and the view's size.
struct ViewPoint {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
};

class Canvas : public Behaviour {
public:
    /// Layout size the screens are designed at, in canvas units.
    glm::vec2 referenceResolution{720.0f, 1280.0f};
    /// 0 scales to fit the width, 1 the height, between blends them (logarithmically). On a
    /// screen turned the other way from the reference (a portrait design in a landscape window)
    /// the scale fits the whole reference rectangle instead (matched by the short side).
    float matchWidthOrHeight = 0.5f;
    /// Canvases with a higher order draw over and take the pointer before lower ones; equal
    /// orders stack in creation order (later on top).
    int sortOrder = 0;

    /// The screen in pixels: `Screen`'s size as it is now, unless fixed by `screenSize_set`.
    glm::vec2 screenSize() const;
    void screenSize_set(const glm::vec2& pixels) { fixedScreenSize_ = pixels; }
    /// Pixels per canvas unit for the current screen.
    float scaleFactor() const;
    /// The canvas rectangle in canvas units (the screen at the scale factor).
    View::Rect rect() const;
    /// Screen pixels (origin bottom left) to canvas units, and back.
    glm::vec2 ScreenToCanvas(const glm::vec2& pixel) const { return pixel / scaleFactor(); }
    glm::vec2 CanvasToScreen(const glm::vec2& point) const { return point * scaleFactor(); }

    /// Appends the visible views below this canvas, in node order (later ones on top).
    void BuildDrawList(DrawList2D& list, GlyphAtlas& atlas) const;
    /// Every visible text below this canvas as `BuildDrawList` draws it, in node order: for
    /// checking layouts (text within its button, texts clear of each other).
    std::vector<DrawnText> DrawnTexts(GlyphAtlas& atlas) const;
    /// The bounds of a visible view below this canvas in screen pixels (origin top left, y
    /// down), or none.
    std::optional<Box2D> ScreenBounds(const View& view) const;
    /// The topmost visible view under `pixel` that takes the pointer.
    PointerHit HitTest(const glm::vec2& pixel) const;
    /// The visible, interactable buttons and sliders below this canvas, in node order.
    std::vector<ControlPlace> Controls() const;
    /// Whether a visible view blocks the pointer (a dialog's shade): the screen holds the input.
    bool blocksPointer() const;
    /// Where `view` (a visible view below this canvas) is drawn, or none.
    std::optional<ScreenRect> ScreenRectOf(const View& view) const;
    /// `pixel` in the units of `view` (a visible view below this canvas), or none.
    std::optional<ViewPoint> Locate(const View& view, const glm::vec2& pixel) const;

private:
    std::optional<glm::vec2> fixedScreenSize_;
};

}  // namespace Engine
