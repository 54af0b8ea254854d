#include "engine/window/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/window/IWindow.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MissingOnThisMachine.h"
#include "tests/support/TempDir.h"

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvironmentOverride {
public:
    // A null value removes the variable. The old value is copied into a string before the change,
    // because the pointer from getenv may not survive setenv; nullopt records that the variable
    // was unset, which differs from being empty.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvironmentOverride() {
        // Newest first: if a name was set twice, the last value restored is the one from before
        // the first Set.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            it->second ? setenv(it->first.c_str(), it->second->c_str(), 1) : unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class GameWindowTest : public Testing::EngineFixture {
protected:
    void WithoutDisplay() {
        env.Set("DISPLAY", nullptr);
        env.Set("WAYLAND_DISPLAY", nullptr);
        env.Set("SDL_VIDEODRIVER", nullptr);
    }
    /// Opens a 64x48 window that draws into `settings.screenshot`; `window` stays empty and the
    /// test is skipped where the machine has no GL context for it.
    void OpenShotWindow(Engine::GameWindowSettings settings) {
        settings.window.width = 64;
        settings.window.height = 48;
        try {
            window.emplace(runtime(), settings);
        } catch (const Engine::WindowError& error) {
            SKIP_WHEN_MISSING(error.what());
        }
    }
    EnvironmentOverride env;
    std::optional<Engine::GameWindow> window;
};

TEST_F(GameWindowTest, HeadlessRunRefusesAScreenshot) {
    Engine::GameWindowSettings settings;
    settings.headless = true;
    settings.screenshot = dataDir() / "never.png";
    // The constructor itself throws, so no frame has to run for the conflict to show.
    EXPECT_THROW(Engine::GameWindow(runtime(), settings), std::invalid_argument);
}

TEST_F(GameWindowTest, WithoutADisplayItRunsHeadless) {
    WithoutDisplay();
    Engine::GameWindowSettings settings;
    settings.frames = 3;
    Engine::GameWindow window(runtime(), settings);
    EXPECT_TRUE(window.headless());
    EXPECT_EQ(window.Run(), 0);
    EXPECT_EQ(time().frameCount(), 3);
}

// Asks the runtime to quit on its fifth frame (frames count from 0).
struct QuitOnFifthFrame : Engine::Behaviour {
    void Update() override {
        if (time().frameCount() == 4) scene().runtime().Quit();
    }
};

TEST_F(GameWindowTest, QuitEndsACountedRunAtOnce) {
    scene().CreateGameObject("quits").AddComponent<QuitOnFifthFrame>();
    Engine::GameWindowSettings settings;
    settings.headless = true;
    settings.frames = 100;
    Engine::GameWindow window(runtime(), settings);
    EXPECT_EQ(window.Run(), 0);
    EXPECT_EQ(time().frameCount(), 5);
}

TEST_F(GameWindowTest, QuitBeforeTheLastFrameTakesNoScreenshotAndFails) {
    env.Set("SDL_VIDEODRIVER", "offscreen");
    scene().CreateGameObject("quits").AddComponent<QuitOnFifthFrame>();
    Engine::GameWindowSettings settings;
    settings.frames = 100;
    settings.screenshot = dataDir() / "never.png";
    OpenShotWindow(settings);
    if (!window) return;
    EXPECT_EQ(window->Run(), 1);
    EXPECT_EQ(time().frameCount(), 5);
    EXPECT_FALSE(std::filesystem::exists(settings.screenshot));
}

TEST_F(GameWindowTest, ScreenshotIsDrawnOffscreenWithoutADisplay) {
    WithoutDisplay();
    Engine::GameWindowSettings settings;
    settings.frames = 2;
    settings.screenshot = dataDir() / "shot.png";
    OpenShotWindow(settings);
    if (!window) return;
    auto& camera = scene().CreateGameObject("Camera").AddComponent<Engine::Camera>();
    camera.background_set(Engine::Background::Solid(Engine::Color(1.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(window->headless());
    ASSERT_EQ(window->Run(), 0);
    const Engine::Image shot = Engine::Image::Load(settings.screenshot);
    EXPECT_EQ(shot.width(), 64);
    EXPECT_EQ(shot.height(), 48);
    EXPECT_EQ(shot.pixel(10, 10)[0], 255);
    EXPECT_EQ(shot.pixel(10, 10)[1], 0);
}

}  // namespace
