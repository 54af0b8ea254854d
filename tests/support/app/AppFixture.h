// The whole application as tests drive it: the host over the repository's assets, headless on
// a fed clock with a fresh data folder, a synthetic pointer and keyboard, starting at the
// splash. Start with `Open()`, then `RunSeconds(s)` or `GoGame()` and read what happened.
//
//   TEST_F(AppFixture, Splash) { Open(); RunSeconds(3.1f); EXPECT_EQ(sceneIndex(), 1); }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/IGameApp.h"
#include "app/details/AppHost.h"
#include "engine/EngineConfig.h"
#include "engine/core/Runtime.h"
#include "engine/di/Container.h"
#include "engine/input/SyntheticInput.h"
#include "engine/settings/ISettingsFile.h"
#include "game/details/GameWorld.h"
#include "tests/support/TempDir.h"

namespace AppTesting {

class AppFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = Engine::Config::kDefaultFedFrameSeconds;

    /// Opens the application and runs its first frame (the splash is up, or the scene of
    /// index `firstScene`, as `--scene Game` asks).
    void Open(bool devMode = false, int firstScene = 0);
    /// Before `Open`: the data folder to use instead of a fresh one (it may be a file, to see
    /// what a player with a broken data folder meets).
    void UseDataDir(std::filesystem::path folder) { dataDirOverride_ = std::move(folder); }
    /// Before `Open`: the stored settings live on `file` (a stand-in for a failing disk).
    void UseSettingsFile(std::shared_ptr<Engine::ISettingsFile> file) { settingsFile_ = std::move(file); }
    const std::filesystem::path& dataDir() const { return dataDirOverride_.empty() ? dataDir_.path() : dataDirOverride_; }
    void TearDown() override;

    Main::App::Details::AppHost& host() { return *host_; }
    Engine::Runtime& runtime() { return host_->runtime(); }
    Engine::SyntheticInput& player() { return player_; }
    /// An application-wide service or setting.
    template <class T>
    std::shared_ptr<T> App() {
        return host_->container().Resolve<T>();
    }
    Main::App::IGameApp& gameApp() { return *App<Main::App::IGameApp>(); }
    int sceneIndex() { return runtime().scenes().activeSceneIndex(); }

    void Step() { runtime().Step(kFrame); }
    void RunFrames(int frames) { runtime().RunFrames(frames, kFrame); }
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kFrame + 0.5f)); }
    /// Loads the game scene now and runs its first frame.
    void GoGame();
    /// A tap in the middle of the screen: the first touch of a level starts play.
    void Tap();
    /// Opens the application in the game scene and starts the level with a tap; the ball
    /// cannot die, so no death piece ends the test's run.
    void Play();

    /// The game world of the current scene; fails the test when there is none.
    Main::Game::Details::GameWorld& world();
    /// The first T of the current scene, inactive ones included, or null.
    template <class T>
    T* Find() {
        return runtime().scene().FindObjectOfType<T>(true);
    }

private:
    Testing::TempDir dataDir_;
    std::filesystem::path dataDirOverride_;
    std::shared_ptr<Engine::ISettingsFile> settingsFile_;
    Engine::SyntheticInput player_;
    std::unique_ptr<Main::App::Details::AppHost> host_;
};

}  // namespace AppTesting
