// Plugs a window, the input state and a renderer into a running engine: each frame starts by
// polling the window's events into the input, and ends by drawing the scene and swapping.
// While the window is minimised the game clock stands still and nothing is drawn; closing the
// window ends `Runtime::RunRealtime`. Start with `WindowHost host(runtime, window, input, renderer)`.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/FrameHook.h"
#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

class IWindow;
class Input;
class IRenderer;
class DrawList2D;

class WindowHost {
public:
    WindowHost(Runtime& runtime, IWindow& window, Input& input, IRenderer& renderer);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    /// Draws `list` over the scene every frame, after the layers added before it (screens, the
    /// debug GUI). Not owned; it must live until removed or the host goes.
    void AddOverlay(const DrawList2D& list);
    void RemoveOverlay(const DrawList2D& list);

    /// Reads back the next drawn frame, before it is swapped away, into `capturedFrame`.
    void CaptureNextFrame() { captureNext_ = true; }
    /// The frame read back last; empty before the first capture.
    const Image& capturedFrame() const { return capturedFrame_; }
    /// Draws only the frames asked for by `CaptureNextFrame`: a program that takes pictures of
    /// chosen moments runs the frames between them as fast as headless.
    void drawOnlyCaptures_set(bool value) { drawOnlyCaptures_ = value; }
    /// True while the clock is held because the window is minimised.
    bool paused() const { return heldClock_; }

private:
    void BeginFrame();
    void EndFrame();

    Runtime& runtime_;
    IWindow& window_;
    Input& input_;
    IRenderer& renderer_;
    FrameHook startHook_;
    FrameHook renderHook_;
    bool heldClock_ = false;
    std::vector<const DrawList2D*> overlays_;
    RenderFrame frame_;  // collected anew each frame, in storage kept from the last
    bool captureNext_ = false;
    bool drawOnlyCaptures_ = false;
    Image capturedFrame_;
};

}  // namespace Engine
