#include "engine/ui/ScreenLayer.h"

#include "engine/core/Runtime.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"

namespace Engine {

ScreenLayer::ScreenLayer(Runtime& runtime, GlyphAtlas* atlas)
    : runtime_(runtime), atlas_(atlas != nullptr ? atlas : &GlyphAtlas::Default()) {
    hook_ = FrameHook(runtime_, FramePhase::AfterGui, [this] { Build(); });
}

void ScreenLayer::Build() {
    list_.Clear();
    for (const Canvas* canvas : runtime_.scene().FindObjectsOfType<Canvas>()) {
        if (canvas->isActiveAndEnabled()) {
            canvas->BuildDrawList(list_, *atlas_);
        }
    }
}

}  // namespace Engine
