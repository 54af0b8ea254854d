#include "engine/ui/ScreenLayer.h"

#include <algorithm>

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
    auto canvases = runtime_.scene().FindObjectsOfType<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (const Canvas* canvas : canvases) {
        if (canvas->isActiveAndEnabled()) {
            canvas->BuildDrawList(list_, *atlas_);
        }
    }
}

}  // namespace Engine
