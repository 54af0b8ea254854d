#include "engine/ui/ScreenPointer.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISlider.h"

namespace Engine {

std::vector<Canvas*> ScreenPointer::Canvases(Scene& scene) {
    std::vector<Canvas*> canvases;
    Canvases(scene, canvases);
    return canvases;
}

void ScreenPointer::Canvases(Scene& scene, std::vector<Canvas*>& canvases) {
    canvases.clear();
    scene.Index<Canvas>().ForEach([&](Canvas& canvas) {
        if (canvas.isActiveAndEnabled()) {
            canvases.push_back(&canvas);
        }
    });
    std::reverse(canvases.begin(), canvases.end());  // creation order, later first
    // A handful of canvases: an insertion sort keeps equal orders as they came, without the
    // buffer std::stable_sort takes each frame.
    for (std::size_t i = 1; i < canvases.size(); ++i) {
        Canvas* const moving = canvases[i];
        std::size_t j = i;
        for (; j > 0 && canvases[j - 1]->sortOrder < moving->sortOrder; --j) {
            canvases[j] = canvases[j - 1];
        }
        canvases[j] = moving;
    }
}

void ScreenPointer::Route(std::span<Canvas* const> topmostFirst, const Input& input) {
    const glm::vec2 mouse(input.mousePosition());
    if (input.GetMouseButtonDown(0)) {
        Down(topmostFirst, mouse);
    } else if (input.GetMouseButton(0)) {
        Move(mouse);
    }
    // Not an else branch: a press and release within one frame must run Down and then Up.
    if (input.GetMouseButtonUp(0)) {
        Up(topmostFirst, mouse);
    }
    if (input.touchCount() == 0) {
        return;
    }
    const Touch& touch = input.GetTouch(0);
    switch (touch.phase) {
        case TouchPhase::Began: Down(topmostFirst, touch.position); break;
        case TouchPhase::Moved: Move(touch.position); break;
        case TouchPhase::Ended: Up(topmostFirst, touch.position); break;
        case TouchPhase::Canceled: Cancel(); break;
        case TouchPhase::Stationary: break;
    }
}

void ScreenPointer::TakeFromGame(std::span<Canvas* const> topmostFirst, Input& input) {
    const PointerState pointer = input.primaryPointer();
    if (!pointer.down) {
        return;
    }
    for (const Canvas* canvas : topmostFirst) {
        if (canvas->HitTest(pointer.position).view != nullptr) {
            input.TakePrimaryPointer();
            return;
        }
    }
}

void ScreenPointer::Down(std::span<Canvas* const> topmostFirst, const glm::vec2& pixel) {
    // Drops a press still held, without firing its PointerUp.
    Cancel();
    for (Canvas* canvas : topmostFirst) {
        const PointerHit hit = canvas->HitTest(pixel);
        if (hit.view == nullptr) {
            continue;  // nothing here takes the pointer: look at the canvas below
        }
        // Set for a hit on a plain view too, so a press can be held with neither button nor
        // slider.
        captured_ = true;
        if (hit.button != nullptr) {
            pressed_ = hit.button;
            hit.button->trigger().Fire(EventTriggerType::PointerDown);
        }
        if (hit.slider != nullptr) {
            dragged_ = hit.slider;
            draggedCanvas_ = canvas;
            // Drags to the press point at once, before the pointer has moved.
            Move(pixel);
        }
        return;
    }
}

void ScreenPointer::Move(const glm::vec2& pixel) {
    UISlider* slider = dragged_.get();
    const Canvas* canvas = draggedCanvas_.get();
    if (slider == nullptr || canvas == nullptr) {
        return;
    }
    if (const View* view = slider->GetComponent<View>()) {
        if (const auto point = canvas->Locate(*view, pixel)) {
            slider->Drag(*point);
        }
    }
}

void ScreenPointer::Up(std::span<Canvas* const> topmostFirst, const glm::vec2& pixel) {
    Move(pixel);
    UIButton* pressed = pressed_.get();
    // Clears the state before actions run, hence the copy of the button above.
    Cancel();
    if (pressed == nullptr) {
        return;
    }
    // PointerUp fires wherever the release lands; Click also needs the topmost view hit there to
    // belong to the same button.
    pressed->trigger().Fire(EventTriggerType::PointerUp);
    for (Canvas* canvas : topmostFirst) {
        const PointerHit hit = canvas->HitTest(pixel);
        if (hit.view != nullptr) {
            if (hit.button == pressed) {
                pressed->Click();
            }
            return;
        }
    }
}

void ScreenPointer::Cancel() {
    pressed_ = nullptr;
    dragged_ = nullptr;
    draggedCanvas_ = nullptr;
    captured_ = false;
}

}  // namespace Engine
