// A desktop window with an OpenGL 3.3 core context, on SDL2; its events feed the input state.
// Start with `SdlWindow window(settings)`; then `GlRenderer` draws into it. With
// SDL_VIDEODRIVER=offscreen it opens with no display (screenshots, tests, benchmarks).
// F11 or Alt+Enter toggles fullscreen (where no window manager does it, a borderless window
// over the whole display); the drawing size follows the real drawable. Minimising sets `minimized` (the window host pauses the game clock).
// Focus changes and the first game controller's left stick, shoulders and buttons (as pad keys)
// feed the input.
#pragma once

#include <glm/glm.hpp>

#include <map>
#include <stdexcept>

#include "engine/window/IWindow.h"
#include "engine/window/WindowSettings.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

class Image;

/// The window or its GL context could not be created; the message says why.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SdlWindow final : public IWindow {
public:
    /// Opens the window and makes its context current; WindowError when there is no display
    /// or no OpenGL 3.3 core context.
    explicit SdlWindow(const WindowSettings& settings = {});
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    bool closeRequested() const override { return closeRequested_; }
    void RequestClose() override { closeRequested_ = true; }
    bool minimized() const override { return minimized_; }
    bool fullscreen() const override { return fullscreen_; }
    void fullscreen_set(bool value) override;
    bool vsync() const override { return vsync_; }
    void SwapBuffers() override;
    void Poll(Input& input) override;
    std::optional<WindowPlacement> placement() const override;

    /// The video driver SDL picked ("x11", "wayland", "offscreen" ...).
    const char* driverName() const;

private:
    void Handle(const SDL_Event& event, Input& input);
    void SetIcon(const Image& icon);
    void OpenController(int deviceIndex);
    void RefreshSize();
    glm::vec2 ToScreen(float windowX, float windowY) const;
    int FingerSlot(long long sdlFinger);
    void FreeFingerSlot(long long sdlFinger);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int pointWidth_ = 0;
    int pointHeight_ = 0;
    /// The window manager's frame: its left and top widths in points, zero with none.
    glm::ivec2 Frame() const;

    DesktopRect windowed_;         // the window before fullscreen, in desktop points
    glm::ivec2 windowedFrame_{0};  // its frame then
    bool sdlFullscreen_ = false;   // SDL's fullscreen flag is set
    bool borderRemoved_ = false;   // fullscreen without the frame, as no window manager would make it
    bool closeRequested_ = false;
    bool minimized_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool controllers_ = false;
    void* controller_ = nullptr;  // SDL_GameController
    std::map<long long, int> fingers_;  // SDL finger id -> small finger id
};

}  // namespace Engine
