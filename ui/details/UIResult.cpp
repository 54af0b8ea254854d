/*
 * Fills and shows the result panel from the current game world, then turns a retry click into a
 * restart, either directly or after a rewarded video. Inject must run first, since it resolves the
 * services the other methods dereference and leaves the panel hidden until ShowResult. The world
 * is fetched from the app at each use rather than stored, and a null world ends the work quietly.
 */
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
    Hide();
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
    // The comparison is strict: with a starting best of 40, a score of 40 keeps the "Best: 40"
    // line, while 41 hides it and shows NewBest.
    const bool newBest = world->bestScoreAtStart() < score;
    Require<Engine::UIText>("Score").text_set(fmt::format("{0}", score));
    Require<Engine::UIText>("Best").text_set(fmt::format("Best: {0}", world->bestScoreAtStart()));
    Require<Engine::View>("Best").visible_set(!newBest);
    Require<Engine::View>("NewBest").visible_set(newBest);
    Require<Engine::UIText>("RetryLabel").text_set(world->NeedToWatchAdsForRetry() ? kVideoRetryLabel : kRetryLabel);
    Show();
    // The burst is optional: with no prefab configured, a new best still shows its label, just
    // without the effect.
    if (newBest && config_->pfBestResultParticle) {
        Engine::View& window = Require<Engine::View>("Window");
        Engine::GameObject& effect = scene().Instantiate(*config_->pfBestResultParticle, &window.transform());
        const glm::vec2 offset = config_->bestResultEffectOffset;
        effect.transform().localPosition_set({offset.x, offset.y, 0.0f});
    }
}

void UIResult::OnRetryButton() {
    // A second click while the first video still shows asks nothing more.
    if (video_.pending()) {
        return;
    }
    // Hiding comes before the world check, so the dialog closes even when there is no world to
    // restart.
    Hide();
    Game::IGameWorld* world = gameApp_->gameworld();
    if (world == nullptr) {
        return;
    }
    if (!world->NeedToWatchAdsForRetry()) {
        world->GameRetry(false);
        return;
    }
    // Whatever the video's outcome, the retry follows; the request ends with this screen, so
    // an answer never reaches a world that is gone.
    video_ = ads_->ShowVideo(kVideoPlacement, [this](Quor::Ads::AdsResult) {
        if (Game::IGameWorld* current = gameApp_->gameworld()) {
            current->GameRetry(true);
        }
    });
}

}  // namespace Main::UI::Details
