// The in-play overlay: score, best score, level, fever gauge and the level-clear banner.
// Registers itself as the service's HUD; gameplay drives it through `IUIHUD`.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/details/UIBasePanel.h"

namespace Main::UI::Details {

class UIHUD final : public UIPanel<IUIHUD> {
public:
    /// The maximum the gauge is shown against before any `SetFeverGaugeMax`.
    static constexpr std::int32_t kDefaultFeverMax = 100;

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
    void onPause_set(std::function<void()> handler) { onPause_ = std::move(handler); }

    void OnNextButton() {}
    void OnPauseButton();
    void OnCollectButton() {}

    std::int32_t fever() const { return fever_; }
    std::int32_t feverMax() const { return feverMax_; }

protected:
    Engine::ScreenHandlers Handlers() override;

private:
    void RefreshFever();

    std::int32_t fever_ = 0;
    std::int32_t feverMax_ = kDefaultFeverMax;
    std::function<void()> onPause_;
};

}  // namespace Main::UI::Details
