// The in-play overlay: score, best score, level, fever gauge and the level-clear banner, and a
// level progress bar (this level and the next, and the share of the level's pads passed) that
// follows the game world by itself. While the title shows, only the pause button stays. The first
// time the fever gauge fills it hints at the double tap, once for good (stored as
// "feverHintShown"). Registers itself as the service's HUD; gameplay drives the rest through
// `IUIHUD`.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/details/UIBasePanel.h"

namespace Main::App {
class IGameApp;
}

namespace Main::UI::Details {

class UIHUD final : public UIPanel<IUIHUD> {
public:
    /// The maximum the gauge is shown against before any `SetFeverGaugeMax`.
    static constexpr std::int32_t kDefaultFeverMax = 100;
    /// Stored-settings key: 1 once the double-tap hint was shown.
    static constexpr const char* kFeverHintKey = "feverHintShown";

    void Inject(Engine::Container& container) override;

    void SetScore(std::int32_t value) override;
    void SetLevel(std::int32_t value) override;
    void SetBestScore(std::int32_t value) override;
    void SetFeverGauge(std::int32_t value) override;
    void SetFeverGaugeMax(std::int32_t value) override;
    void ShowLevelClear(bool show) override;
    void ShowNextButton(bool show);
    void ShowCollectButton(bool show);

    /// What the pause button does (the application's pause, when one listens).
    void onPause_set(std::function<void()> handler) override { onPause_ = std::move(handler); }

    void OnNextButton() {}
    void OnPauseButton();
    void OnCollectButton() {}
    void OnFeverHintDone();

    std::int32_t fever() const { return fever_; }
    std::int32_t feverMax() const { return feverMax_; }

    /// Shows `level` and the next one, and `passed` of `total` pads as the bar's fill.
    void SetLevelProgress(std::int32_t level, int passed, int total);

protected:
    Engine::ScreenHandlers Handlers() override;
    /// Follows the tower of the current game world for the progress bar.
    void LateUpdate() override;

private:
    void RefreshFever();
    void HintOnceWhenFull();

    std::shared_ptr<App::IGameApp> gameApp_;
    std::int32_t progressLevel_ = 0;
    int progressTotal_ = 0;

    std::int32_t fever_ = 0;
    std::int32_t feverMax_ = kDefaultFeverMax;
    std::function<void()> onPause_;
};

}  // namespace Main::UI::Details
