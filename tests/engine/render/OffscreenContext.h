// Test helper: one offscreen window with a GL context and a renderer, shared by a test program.
// Start with REQUIRE_GL(gl) at the top of a test: it skips the test when no GL context can be
// made at all on this machine, and otherwise gives `gl->renderer` and `gl->window`.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"

namespace Testing {

struct OffscreenContext {
    static constexpr int kSize = 96;

    std::unique_ptr<Engine::SdlWindow> window;
    std::unique_ptr<Engine::GlRenderer> renderer;
    std::string failure;

    static OffscreenContext& Instance() {
        static OffscreenContext context = Open();
        return context;
    }

private:
    static OffscreenContext Open() {
        OffscreenContext context;
        // No display is needed: the offscreen driver gives an EGL context of its own.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            Engine::WindowSettings settings;
            settings.width = kSize;
            settings.height = kSize;
            settings.hidden = true;
            settings.vsync = false;
            context.window = std::make_unique<Engine::SdlWindow>(settings);
            context.renderer = std::make_unique<Engine::GlRenderer>();
        } catch (const std::exception& error) {
            context.failure = error.what();
            context.renderer.reset();
            context.window.reset();
        }
        return context;
    }
};

}  // namespace Testing

#define REQUIRE_GL(name)                                              \
    auto* name = &::Testing::OffscreenContext::Instance();            \
    if (!name->renderer) {                                            \
        GTEST_SKIP() << "no OpenGL context: " << name->failure;       \
    }
