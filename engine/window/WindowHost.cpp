#include "engine/window/WindowHost.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/IRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/window/IWindow.h"
#include "engine/window/Screen.h"

namespace Engine {

WindowHost::WindowHost(Runtime& runtime, IWindow& window, Input& input, IRenderer& renderer)
    : runtime_(runtime), window_(window), input_(input), renderer_(renderer) {
    input_.AddSource(window_);
    startHook_ = FrameHook(runtime_, FramePhase::FrameStart, [this] { BeginFrame(); });
    renderHook_ = FrameHook(runtime_, FramePhase::Render, [this] { EndFrame(); });
}

WindowHost::~WindowHost() {
    input_.RemoveSource(window_);
    // An engine that ended first has no clock left to resume.
    if (heldClock_ && startHook_.runtime() != nullptr) {
        runtime_.time().Resume();
    }
}

void WindowHost::AddOverlay(const DrawList2D& list) { overlays_.push_back(&list); }

void WindowHost::RemoveOverlay(const DrawList2D& list) { std::erase(overlays_, &list); }

void WindowHost::BeginFrame() {
    input_.Update();
    // The screen is the window this host draws to, whatever another window reported.
    Screen::size_set(window_.width(), window_.height());
    if (window_.closeRequested()) {
        runtime_.Quit();
    }
    // A minimised game must not run on unseen.
    if (window_.minimized() != heldClock_) {
        heldClock_ = window_.minimized();
        heldClock_ ? runtime_.time().Pause() : runtime_.time().Resume();
    }
}

void WindowHost::EndFrame() {
    if (window_.minimized() || (drawOnlyCaptures_ && !captureNext_)) {
        return;
    }
    SceneRenderer::Collect(runtime_.scene(), frame_);
    frame_.overlays = overlays_;
    renderer_.Render(frame_);
    if (captureNext_) {
        capturedFrame_ = renderer_.ReadPixels();
        captureNext_ = false;
    }
    window_.SwapBuffers();
}

}  // namespace Engine
