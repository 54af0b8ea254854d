// The in-play overlay as gameplay drives it: score, best score, level, fever gauge and the
// level-clear banner; and its pause button, which the pause panel listens to.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/IUIPanel.h"

namespace Main::UI {

class IUIHUD : public IUIPanel {
public:
    virtual void SetScore(std::int32_t value) = 0;
    virtual void SetLevel(std::int32_t value) = 0;
    virtual void SetBestScore(std::int32_t value) = 0;
    /// The gauge is shown as "Fever: {gauge}/{maximum}"; the maximum starts at 100.
    virtual void SetFeverGauge(std::int32_t value) = 0;
    virtual void SetFeverGaugeMax(std::int32_t value) = 0;
    virtual void ShowLevelClear(bool show) = 0;
    /// What the pause button does.
    virtual void onPause_set(std::function<void()> handler) = 0;
};

}  // namespace Main::UI
