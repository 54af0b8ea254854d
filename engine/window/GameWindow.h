// Everything a program needs to show a running engine: a window with the GL renderer, or the
// null window and renderer when headless, the input state fed from it, and the frame loop
// with an optional screenshot at the end. Start with `GameWindow::Open(runtime, settings)`,
// build the scene, then `Run()`.
//
//   Engine::GameWindow window(runtime, {.screenshot = "out.png", .frames = 120});
//   BuildScene(runtime.scene());
//   return window.Run();
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/AntiAliasing.h"
#include "engine/window/WindowSettings.h"

namespace Engine {

class Runtime;
class IWindow;
class IRenderer;
class WindowHost;

struct GameWindowSettings {
    /// No window: the null window and renderer (a screenshot is then refused).
    bool headless = false;
    /// Frames to run on the fed clock at 60 per second; 0 runs on the real clock until the
    /// window closes (headless: until `Runtime::Quit`).
    int frames = 0;
    /// Saved as PNG after the last frame (60 frames when no count is given); implies an
    /// offscreen window when there is no display.
    std::filesystem::path screenshot;
    /// Shown live, but every frame 1/60 s on the fed clock, so the run repeats exactly.
    bool fedClock = false;
    WindowSettings window;
    /// Samples per pixel of the scene; "auto" picks them by the GL renderer.
    AntiAliasing antiAliasing;
};

class GameWindow {
public:
    /// Opens the window. Without a display (and no screenshot asked) it says so in one line and
    /// runs headless; with a screenshot asked it uses an offscreen window. With a screenshot
    /// asked: `WindowError` (a std::runtime_error) when no GL context can be made at all,
    /// std::runtime_error when the renderer fails to start.
    GameWindow(Runtime& runtime, GameWindowSettings settings);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Whether a window could be shown: DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER is set.
    static bool HasDisplay();

    Input& input() { return input_; }
    IWindow& window() { return *window_; }
    /// Where screens and the debug GUI add their draw lists (`WindowHost::AddOverlay`).
    WindowHost& host() { return *host_; }
    bool headless() const { return headless_; }

    /// Runs the frames, saves the screenshot if one was asked; returns the process exit code.
    /// `Runtime::Quit` ends a counted run before its last frame, then with no screenshot (1).
    int Run();

private:
    Runtime& runtime_;
    GameWindowSettings settings_;
    Input input_;
    std::unique_ptr<IWindow> window_;
    std::unique_ptr<IRenderer> renderer_;
    std::unique_ptr<WindowHost> host_;
    bool headless_ = false;
};

}  // namespace Engine
