// The game scene as tests drive it: the real scene, templates, records and settings of
// assets/, an engine on a fed clock, a synthetic pointer and keyboard, recording screen panels
// and a recording vibrator. Start with `Start()`, then `RunFrames(n)` and read `world()`.
//
//   TEST_F(GameSceneTest, Starts) { Start(); EXPECT_EQ(world().level(), 1); }
//
// `config()` may be changed before `Start()`; the scene then plays with those values.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameHook.h"
#include "engine/input/Input.h"
#include "engine/input/SyntheticInput.h"
#include "framework/platform/IHandHeld.h"
#include "game/details/GameConfig.h"
#include "game/details/GameWorld.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/game/GameSession.h"
#include "ui/IUIService.h"

namespace GameTesting {

/// The repository's asset root.
std::filesystem::path AssetRoot();

/// Every call a panel received, as text ("SetScore 3", "Show").
struct PanelLog : Engine::Lifetime {
    std::vector<std::string> calls;
    bool Saw(const std::string& call) const;
    /// The last call starting with `prefix`, or "".
    std::string Last(const std::string& prefix) const;
};

struct RecordingHud final : PanelLog, Main::UI::IUIHUD {
    bool visible = true;
    bool isVisible() const override { return visible; }
    void Show() override { calls.push_back("Show"); }
    void Hide() override { calls.push_back("Hide"); }
    void SetScore(std::int32_t v) override { calls.push_back("SetScore " + std::to_string(v)); }
    void SetLevel(std::int32_t v) override { calls.push_back("SetLevel " + std::to_string(v)); }
    void SetBestScore(std::int32_t v) override { calls.push_back("SetBestScore " + std::to_string(v)); }
    void SetFeverGauge(std::int32_t v) override { calls.push_back("SetFeverGauge " + std::to_string(v)); }
    void SetFeverGaugeMax(std::int32_t v) override { calls.push_back("SetFeverGaugeMax " + std::to_string(v)); }
    void ShowLevelClear(bool show) override { calls.push_back(show ? "ShowLevelClear 1" : "ShowLevelClear 0"); }
    void onPause_set(std::function<void()> handler) override { onPause = std::move(handler); }
    std::function<void()> onPause;
};

struct RecordingMenu final : PanelLog, Main::UI::IUIMainMenu {
    bool visible = false;
    bool isVisible() const override { return visible; }
    void Show() override { visible = true; calls.push_back("Show"); }
    void Hide() override { visible = false; calls.push_back("Hide"); }
};

struct RecordingResult final : PanelLog, Main::UI::IUIResult {
    bool isVisible() const override { return false; }
    void Show() override { calls.push_back("Show"); }
    void Hide() override { calls.push_back("Hide"); }
    void ShowResult() override { calls.push_back("ShowResult"); }
    void OnRetryButton() override { calls.push_back("OnRetryButton"); }
};

struct RecordingHandHeld final : Quor::AInput::IHandHeld {
    std::vector<std::pair<float, std::int32_t>> pulses;
    void Vibrate() override { pulses.emplace_back(0.0f, 0); }
    void Vibrate(float second) override { pulses.emplace_back(second, 0); }
    void Vibrate(float second, std::int32_t amplitude) override { pulses.emplace_back(second, amplitude); }
    void Vibrate(std::span<const std::int64_t> timings, std::span<const std::int32_t> amplitudes) override {
        waveforms.emplace_back(std::vector<std::int64_t>(timings.begin(), timings.end()),
                               std::vector<std::int32_t>(amplitudes.begin(), amplitudes.end()));
    }
    std::vector<std::pair<std::vector<std::int64_t>, std::vector<std::int32_t>>> waveforms;
};

class GameSceneFixture : public Testing::EngineFixture {
protected:
    GameSceneFixture();
    ~GameSceneFixture() override;

    /// The settings the scene will play with (the shipped asset, changeable before `Start`).
    Main::Game::Details::GameConfig& config() { return *config_; }
    /// Stores a profile before the start (best level and best score).
    void StoreProfile(int bestLevel, int bestScore);
    /// Loads the game scene with the panels registered; its first frame has run.
    void Start(bool withPanels = true);

    Main::Game::Details::GameWorld& world();
    Testing::GameSession& session() { return *session_; }
    Engine::SyntheticInput& pointer() { return synthetic_; }
    /// Runs frames until `done()` holds or `frames` ran; true when it held.
    template <class Done>
    bool RunUntil(Done done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    /// Screen pixels of viewport x (0..1), at mid height.
    glm::vec2 ScreenAt(float viewportX) const;

    RecordingHud hud;
    RecordingMenu menu;
    RecordingResult result;
    std::shared_ptr<RecordingHandHeld> handHeld = std::make_shared<RecordingHandHeld>();

private:
    Engine::Input input_;
    Engine::SyntheticInput synthetic_;
    Engine::FrameHook inputHook_;
    std::unique_ptr<Testing::GameSession> session_;
    std::shared_ptr<Main::Game::Details::GameConfig> config_;
};

}  // namespace GameTesting
