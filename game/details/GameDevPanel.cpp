#include "game/details/GameDevPanel.h"

#include <fmt/format.h>

#include <cmath>

#include "app/IGameApp.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/di/Container.h"
#include "engine/settings/StoredSettings.h"
#include "framework/dev/DebugPanel.h"
#include "game/details/GameWorld.h"
#include "game/details/Rules.h"

namespace Main::Game::Details {

// Copies only the layout and style values. The panel is built around `this` and cannot be shared,
// so a copy has no panel or game pointers until its own `Inject`.
GameDevPanel::GameDevPanel(const GameDevPanel& other)
    : Engine::Behaviour(other),
      Engine::IInjectable(other),
      Quor::Dev::IGameDevPanel(other),
      fpsStyle(other.fpsStyle),
      width(other.width),
      height(other.height),
      easyMode(other.easyMode) {}

void GameDevPanel::Inject(Engine::Container& container) {
    gameApp_ = container.Resolve<App::IGameApp>();
    gameworld_ = container.Resolve<GameWorld>().get();
    levelClear_ = container.Resolve<LevelClear>();
    tweaks_ = container.Resolve<TweaksHandler>();
    devPanel_ = std::make_unique<Quor::Dev::DevPanel>(this, width, height, easyMode, false);
    const bool devmode = gameApp_->devmode();
    enabled_set(devmode);
    if (auto* values = scene().FindObjectOfType<Quor::Dev::DebugPanel>(true)) {
        values->enabled_set(devmode);
    }
}

void GameDevPanel::OnGUI() { devPanel_->Show(); }

// 0.0167 s gives "16.7 ms (60 fps)"; zero or negative time shows 0 fps and avoids the division.
std::string GameDevPanel::FrameTimeLabel(float seconds) {
    const float fps = seconds > 0.0f ? 1.0f / seconds : 0.0f;
    return fmt::format("{0:.1f} ms ({1:.0f} fps)", seconds * 1000.0f, std::nearbyint(fps));
}

void GameDevPanel::OnGUIRender() {
    Engine::DebugGui& gui = Engine::DebugGui::Current();
    gui.Label(kFrameTimeRect, FrameTimeLabel(gameworld_->elapsedTime()), fpsStyle);
    if (gui.Button(kSkipRect, "턴 넘기기")) {
        levelClear_->Do(1);
    }
    if (gui.Button(kSkipFiveRect, "턴 넘기기 x5")) {
        levelClear_->Do(5);
    }
    tweaks_->SetInvincible(*gameworld_, gui.Toggle(kInvincibleRect, gameworld_->isInvincible(), "무적"));
    if (gui.Button(kResetRect, "초기화")) {
        Engine::StoredSettings& settings = Engine::Runtime::Current().settings();
        settings.DeleteAll();
        settings.Save();
    }
    if (gui.Button(kLogRect, "로그보기")) {
        devPanel_->ShowLog();
    }
    if (gui.Button(kCloseRect, "닫기")) {
        devPanel_->CloseDevMode();
    }
}

}  // namespace Main::Game::Details
