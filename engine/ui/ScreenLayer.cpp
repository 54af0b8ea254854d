#include "engine/ui/ScreenLayer.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/window/Screen.h"

namespace Engine {
namespace {

// A light band inside a dark one around the focused control: clear on light and dark screens.
void AddFocusRing(DrawList2D& list, const ScreenRect& control) {
    const float screenHeight = static_cast<float>(Screen::height());
    const float width = std::max(3.0f, screenHeight * 0.004f);
    const auto frame = [&](float outset, float thickness, const glm::vec4& color) {
        // Screen pixels from the bottom to the draw list's from the top.
        const glm::vec2 min(control.min.x - outset, screenHeight - control.max.y - outset);
        const glm::vec2 max(control.max.x + outset, screenHeight - control.min.y + outset);
        const std::uint32_t packed = DrawList2D::PackColor(color);
        list.AddRect(nullptr, min, {max.x, min.y + thickness}, {0, 0}, {1, 1}, packed);
        list.AddRect(nullptr, {min.x, max.y - thickness}, max, {0, 0}, {1, 1}, packed);
        list.AddRect(nullptr, {min.x, min.y + thickness}, {min.x + thickness, max.y - thickness}, {0, 0}, {1, 1}, packed);
        list.AddRect(nullptr, {max.x - thickness, min.y + thickness}, {max.x, max.y - thickness}, {0, 0}, {1, 1}, packed);
    };
    frame(width * 2.0f, width * 2.0f, {0.05f, 0.06f, 0.12f, 0.9f});
    frame(width * 1.5f, width, {1.0f, 0.85f, 0.2f, 1.0f});
}

}  // namespace

ScreenLayer::ScreenLayer(Runtime& runtime, GlyphAtlas* atlas)
    : runtime_(runtime), atlas_(atlas != nullptr ? atlas : &GlyphAtlas::Default()) {
    // After the window's input of this frame arrived (its frame-start hook came first).
    takeHook_ = FrameHook(runtime_, FramePhase::FrameStart, [this] {
        if (Input::HasCurrent()) {
            ScreenPointer::Canvases(runtime_.scene(), canvases_);
            ScreenPointer::TakeFromGame(canvases_, Input::Current());
        }
    });
    routeHook_ = FrameHook(runtime_, FramePhase::AfterUpdate, [this] {
        if (Input::HasCurrent()) {
            ScreenPointer::Canvases(runtime_.scene(), canvases_);
            focus_.Update(canvases_, Input::Current());
            pointer_.Route(canvases_, Input::Current());
        }
    });
    drawHook_ = FrameHook(runtime_, FramePhase::AfterGui, [this] { Build(); });
}

void ScreenLayer::Build() {
    list_.Clear();
    atlas_->Trim();  // before any quad names a page: the last list was drawn already
    ScreenPointer::Canvases(runtime_.scene(), canvases_);
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        (*it)->BuildDrawList(list_, *atlas_);
    }
    if (const auto ring = focus_.ring()) {
        AddFocusRing(list_, *ring);
    }
}

}  // namespace Engine
