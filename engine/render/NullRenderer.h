// A renderer that draws nothing, for headless runs and tests: it only counts what it was given.
// Start with `NullRenderer renderer;` where a `GlRenderer` would go.
#pragma once

#include "engine/render/IRenderer.h"

namespace Engine {

class NullRenderer final : public IRenderer {
public:
    void Render(const RenderFrame& frame) override {
        ++frameCount_;
        lastItemCount_ = static_cast<int>(frame.items.size());
        lastOverlayCount_ = static_cast<int>(frame.overlays.size());
    }
    /// std::logic_error: there are no pixels.
    Image ReadPixels() override;
    int frameCount() const override { return frameCount_; }
    /// Draw items of the last frame.
    int lastItemCount() const { return lastItemCount_; }
    /// Screen-space layers of the last frame.
    int lastOverlayCount() const { return lastOverlayCount_; }

private:
    int frameCount_ = 0;
    int lastItemCount_ = 0;
    int lastOverlayCount_ = 0;
};

}  // namespace Engine
