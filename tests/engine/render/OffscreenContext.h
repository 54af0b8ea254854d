// Test helper: one offscreen window with a GL context and a renderer, shared by a test program.
// Start with REQUIRE_GL(gl) at the top of a test: it gives `gl->renderer` and `gl->window`.
// Only a machine with no OpenGL 3.3 context at all skips the test (SKIP_WHEN_MISSING);
// a renderer of ours that fails to start (a shader that does not compile) fails it.
#pragma once

#include <memory>
#include <string>

#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "tests/support/MissingOnThisMachine.h"

namespace Testing {

struct OffscreenContext {
    static constexpr int kSize = 96;

    std::unique_ptr<Engine::SdlWindow> window;
    std::unique_ptr<Engine::GlRenderer> renderer;
    /// Why there is no renderer; `noContext` when the machine gave no GL 3.3 context at all.
    std::string failure;
    bool noContext = false;

    static OffscreenContext& Instance() {
        static OffscreenContext context = Open();
        return context;
    }

private:
    static OffscreenContext Open() {
        OffscreenContext context;
        // No display is needed: the offscreen driver gives an EGL context of its own.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Engine::WindowSettings settings;
        settings.width = kSize;
        settings.height = kSize;
        settings.hidden = true;
        settings.vsync = false;
        try {
            context.window = std::make_unique<Engine::SdlWindow>(settings);
        } catch (const Engine::WindowError& error) {
            context.failure = error.what();
            context.noContext = true;
            return context;
        }
        try {
            context.renderer = std::make_unique<Engine::GlRenderer>();
        } catch (const std::exception& error) {
            context.failure = std::string("the renderer did not start: ") + error.what();
        }
        return context;
    }
};

}  // namespace Testing

#define REQUIRE_GL(name)                                                          \
    auto* name = &::Testing::OffscreenContext::Instance();                        \
    if (!name->renderer) {                                                        \
        if (name->noContext) {                                                    \
            SKIP_WHEN_MISSING("no OpenGL 3.3 context on this machine: " << name->failure); \
        }                                                                         \
        FAIL() << name->failure;                                                  \
    }
