// The result dialog after a failed run: the final score, a new-best burst, and retry — free,
// or after the rewarded video "video" once the retry budget is spent. Registers itself as the
// service's result screen; its second content view (the score) is the one shown.
#pragma once

#include <memory>

#include "framework/ads/VideoRequest.h"
#include "ui/details/UIBasePanel.h"

namespace Main::App {
class IGameApp;
struct AppConfig;
}  // namespace Main::App
namespace Quor::Ads {
class IAdsService;
}

namespace Main::UI::Details {

class UIResult final : public UIPanel<IUIResult> {
public:
    /// The rewarded-video placement shown before a retry that needs one.
    static constexpr const char* kVideoPlacement = "video";
    static constexpr const char* kRetryLabel = "Retry";
    static constexpr const char* kVideoRetryLabel = "Watch a video, retry";

    void Inject(Engine::Container& container) override;

    /// Shows the game world's score; a score above the best at the start of the run gets the
    /// new-best effect.
    void ShowResult() override;
    void OnRetryButton() override;
    void OnContinueButton() {}
    void OnCloseButton() {}

protected:
    Engine::ScreenHandlers Handlers() override;

private:
    std::shared_ptr<Quor::Ads::IAdsService> ads_;
    std::shared_ptr<App::IGameApp> gameApp_;
    std::shared_ptr<const App::AppConfig> config_;
    Quor::Ads::VideoRequest video_;
};

}  // namespace Main::UI::Details
