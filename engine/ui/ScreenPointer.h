// Routes one pointer (the mouse, or the first finger) over every canvas at once: a press goes
// to the topmost canvas whose view takes it, so a dialog's shade keeps clicks off the HUD
// below. Start with `Route(ScreenPointer::Canvases(scene), input)` once a frame (`ScreenLayer`
// does it), or `Down`/`Move`/`Up` with pixels (origin bottom left) in tests.
#pragma once

#include <glm/glm.hpp>

#include <span>
#include <vector>

#include "engine/core/WeakRef.h"

namespace Engine {

class Canvas;
class Input;
class Scene;
class UIButton;
class UISlider;

class ScreenPointer {
public:
    /// The active canvases of `scene`, topmost first: higher sort order first, and of equal
    /// orders the one created later.
    static std::vector<Canvas*> Canvases(Scene& scene);
    /// The same into `out` (cleared first), which keeps its storage from frame to frame.
    static void Canvases(Scene& scene, std::vector<Canvas*>& out);

    /// Feeds this frame's press, drag and release of `input`; a press and a release seen in
    /// one frame are both handled, press first.
    void Route(std::span<Canvas* const> topmostFirst, const Input& input);

    /// A press of `input`'s primary pointer this frame that lands on a control (or a view that
    /// blocks the pointer) is taken from the game (`Input::TakePrimaryPointer`). Once a frame
    /// before the game reads its input.
    static void TakeFromGame(std::span<Canvas* const> topmostFirst, Input& input);

    void Down(std::span<Canvas* const> topmostFirst, const glm::vec2& pixel);
    /// Drags the slider pressed, if any.
    void Move(const glm::vec2& pixel);
    /// A release over the button pressed clicks it.
    void Up(std::span<Canvas* const> topmostFirst, const glm::vec2& pixel);
    /// Forgets the press (a finger cancelled): nothing is clicked.
    void Cancel();

    /// True while a press that a screen took is held: the pointer is not the game's.
    bool captured() const { return captured_; }

private:
    WeakRef<UIButton> pressed_;
    WeakRef<UISlider> dragged_;
    WeakRef<Canvas> draggedCanvas_;
    bool captured_ = false;
};

}  // namespace Engine
