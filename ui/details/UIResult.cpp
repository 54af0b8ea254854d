#include "ui/details/UIResult.h"

#include <fmt/format.h>

#include "app/AppConfig.h"
#include "app/IGameApp.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/ui/UIText.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewSwitcher.h"
#include "framework/ads/IAdsService.h"
#include "game/IGameWorld.h"

namespace Main::UI::Details {

void UIResult::Inject(Engine::Container& container) {
    UIBasePanel::Inject(container);
    ads_ = container.Resolve<Quor::Ads::IAdsService>();
    gameApp_ = container.Resolve<App::IGameApp>();
    config_ = container.Resolve<App::AppConfig>();
    uiService().result_set(Ref());
    Require<Engine::ViewSwitcher>("ContentViewSwitcher").SwitchTo(1);
}

Engine::ScreenHandlers UIResult::Handlers() {
    return {{"OnRetryButton", [this] { OnRetryButton(); }},
            {"OnContinueButton", [this] { OnContinueButton(); }},
            {"OnCloseButton", [this] { OnCloseButton(); }}};
}

void UIResult::ShowResult() {
    Game::IGameWorld* world = gameApp_->gameworld();
    if (world == nullptr) {
        return;
    }
    const std::int32_t score = world->score();
    Require<Engine::UIText>("Score").text_set(fmt::format("{0}", score));
    Show();
    if (world->bestScoreAtStart() < score && config_->pfBestResultParticle) {
        Engine::View& window = Require<Engine::View>("Window");
        Engine::GameObject& effect = scene().Instantiate(*config_->pfBestResultParticle, &window.transform());
        const glm::vec2 offset = config_->bestResultEffectOffset;
        effect.transform().localPosition_set({offset.x, offset.y, 0.0f});
    }
}

void UIResult::OnRetryButton() {
    Hide();
    Game::IGameWorld* world = gameApp_->gameworld();
    if (world == nullptr) {
        return;
    }
    if (!world->NeedToWatchAdsForRetry()) {
        world->GameRetry(false);
        return;
    }
    // Whatever the video's outcome, the retry follows, unless the world that asked for it is
    // gone by then (another scene loaded while the video ran).
    ads_->ShowVideo(kVideoPlacement, [app = gameApp_, world](Quor::Ads::AdsResult) {
        if (app->gameworld() == world) {
            world->GameRetry(true);
        }
    });
}

}  // namespace Main::UI::Details
