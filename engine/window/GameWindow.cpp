#include "engine/window/GameWindow.h"

#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/EngineConfig.h"
#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/platform/Display.h"
#include "engine/render/NullRenderer.h"
#include "engine/window/NullWindow.h"
#include "engine/window/WindowHost.h"

namespace Engine {
namespace {
constexpr const char* kTag = "Window";
constexpr int kScreenshotFrames = 60;

}  // namespace

bool GameWindow::HasDisplay() { return Display::Available(); }

GameWindow::GameWindow(Runtime& runtime, GameWindowSettings settings)
    : runtime_(runtime), settings_(std::move(settings)), headless_(settings_.headless) {
    const bool wantsPicture = !settings_.screenshot.empty();
    if (wantsPicture && settings_.frames <= 0) {
        settings_.frames = kScreenshotFrames;  // a picture needs a last frame
    }
    if (headless_ && wantsPicture) {
        throw std::invalid_argument("screenshot: a headless run draws nothing to save");
    }
    if (!headless_ && !HasDisplay()) {
        if (wantsPicture) {
            // A picture needs no screen: the offscreen driver gives a context of its own.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        } else {
            Log::Warning(kTag, "no display (DISPLAY and WAYLAND_DISPLAY are unset); running headless");
            headless_ = true;
        }
    }
    if (!headless_) {
        try {
            WindowSettings windowSettings = settings_.window;
            windowSettings.hidden = windowSettings.hidden || wantsPicture;
            auto window = std::make_unique<SdlWindow>(windowSettings);
            renderer_ = std::make_unique<GlRenderer>(settings_.antiAliasing);
            window_ = std::move(window);
        } catch (const std::exception& error) {
            if (wantsPicture) {
                // A machine without GL stays a WindowError; a renderer of ours that fails is not one.
                const std::string message = std::string("cannot draw the screenshot: ") + error.what();
                if (dynamic_cast<const WindowError*>(&error) != nullptr) {
                    throw WindowError(message);
                }
                throw std::runtime_error(message);
            }
            Log::Warning(kTag, "no window ({0}); running headless", error.what());
            renderer_.reset();
            headless_ = true;
        }
    }
    if (headless_) {
        window_ = std::make_unique<NullWindow>(settings_.window.width, settings_.window.height);
        renderer_ = std::make_unique<NullRenderer>();
    }
    host_ = std::make_unique<WindowHost>(runtime_, *window_, input_, *renderer_);
}

GameWindow::~GameWindow() = default;

int GameWindow::Run() {
    const bool wantsPicture = !settings_.screenshot.empty();
    if (settings_.frames > 0) {
        // `Runtime::Quit` ends a counted run early too: what asked for it said why.
        int frame = 1;
        for (; frame < settings_.frames && !runtime_.quitRequested(); ++frame) {
            runtime_.Step(Config::kDefaultFedFrameSeconds);
        }
        if (runtime_.quitRequested()) {
            if (wantsPicture) {
                Log::Error(kTag, "the run ended on frame {0} of {1}: no screenshot {2}", frame - 1, settings_.frames,
                           settings_.screenshot.string());
                return 1;
            }
            return 0;
        }
        if (wantsPicture) {
            host_->CaptureNextFrame();
        }
        runtime_.Step(Config::kDefaultFedFrameSeconds);
    } else {
        if (runtime_.time().targetFrameRate() <= 0) {
            runtime_.time().targetFrameRate_set(60);
        }
        if (settings_.fedClock) {
            runtime_.RunPaced(Config::kDefaultFedFrameSeconds);
        } else {
            runtime_.RunRealtime();
        }
    }
    if (wantsPicture) {
        if (host_->capturedFrame().empty()) {
            Log::Error(kTag, "no frame was drawn for the screenshot {0}", settings_.screenshot.string());
            return 1;
        }
        host_->capturedFrame().SavePng(settings_.screenshot);
        // The result the run was asked for, so it is told whatever the log level.
        fmt::print("screenshot saved to {0}\n", settings_.screenshot.string());
    }
    return 0;
}

}  // namespace Engine
