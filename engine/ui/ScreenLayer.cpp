#include "engine/ui/ScreenLayer.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"

namespace Engine {

ScreenLayer::ScreenLayer(Runtime& runtime, GlyphAtlas* atlas)
    : runtime_(runtime), atlas_(atlas != nullptr ? atlas : &GlyphAtlas::Default()) {
    // After the window's input of this frame arrived (its frame-start hook came first).
    takeHook_ = FrameHook(runtime_, FramePhase::FrameStart, [this] {
        if (Input::HasCurrent()) {
            ScreenPointer::TakeFromGame(ScreenPointer::Canvases(runtime_.scene()), Input::Current());
        }
    });
    routeHook_ = FrameHook(runtime_, FramePhase::AfterUpdate, [this] {
        if (Input::HasCurrent()) {
            pointer_.Route(ScreenPointer::Canvases(runtime_.scene()), Input::Current());
        }
    });
    drawHook_ = FrameHook(runtime_, FramePhase::AfterGui, [this] { Build(); });
}

void ScreenLayer::Build() {
    list_.Clear();
    atlas_->Trim();  // before any quad names a page: the last list was drawn already
    const auto canvases = ScreenPointer::Canvases(runtime_.scene());
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        (*it)->BuildDrawList(list_, *atlas_);
    }
}

}  // namespace Engine
