#include "engine/ui/ScreenLayer.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"

namespace Engine {

ScreenLayer::ScreenLayer(Runtime& runtime, GlyphAtlas* atlas)
    : runtime_(runtime), atlas_(atlas != nullptr ? atlas : &GlyphAtlas::Default()) {
    routeHook_ = FrameHook(runtime_, FramePhase::AfterUpdate, [this] {
        if (Input::HasCurrent()) {
            ScreenPointer::Canvases(runtime_.scene(), canvases_);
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
}

}  // namespace Engine
