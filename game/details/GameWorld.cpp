#include "game/details/GameWorld.h"

#include <algorithm>

#include "app/IGameApp.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/details/Ball.h"
#include "game/details/LevelSetup.h"
#include "game/details/Panels.h"
#include "game/details/PresetCamera.h"
#include "game/details/Rules.h"

namespace Main::Game::Details {

void GameInputDetector::Apply(float now, GameInput& input) {
    input.Clear();
    if (!Engine::Input::HasCurrent()) {
        return;
    }
    // A finger plays as the left mouse button does; a press a control took is not play.
    const Engine::PointerState pointer = Engine::Input::Current().gamePointer();
    if (pointer.down) {
        if (now - lastTouchTime <= kDoubleTouchSeconds) {
            input.doubleTouch = true;
        }
        lastTouchTime = now;
    }
    if (pointer.held) {
        input.touching = true;
        input.touchPosition = glm::vec3(pointer.position, 0.0f);
    }
}

void GameWorld::Inject(Engine::Container& container) {
    container.BindInstance<GameWorld>(*this);
    container.BindInstance<IGameWorld>(*this);
    container.BindInstance<ICameraHelper>(*this);
    analytics_ = container.Resolve<Quor::Analytic::IAnalyticService>();
    config_ = container.Resolve<GameConfig>();
    panels_ = container.Resolve<Panels>();
    profiles_ = container.Resolve<Domain::IProfileRepository>();
    tick_ = container.Resolve<Quor::Base::TickControl>();
    levelStart_ = container.Resolve<Details::LevelStart>();
    rotatingPoll_ = container.Resolve<RotatingPoll>();
    levelSetup_ = container.Resolve<LevelSetup>();
    tweaks_ = container.Resolve<TweaksHandler>();
    pollFactory_ = container.Resolve<HelixPoll::Factory>();
    app_ = container.TryResolve<App::IGameApp>();
    if (app_) {
        app_->gameworld_set(this);
    }
    gameInput.Clear();
    detector_ = GameInputDetector{};
    isInvincible = false;
    sm.Initialize(State::None, [this](State from, State to) { OnStateChanged(from, to); });
}

// [SECTION] Operations

void GameWorld::GameStart() {
    score_ = 0;
    bestScoreAtStart_ = profile ? profile->bestScore : 0;
    feverGauge = 0;
    analytics_->GameStart();
    sm.RequireStateChange(State::Waiting);
}

void GameWorld::GameRetry(bool watchedAds) {
    retry = watchedAds ? 0 : retry + 1;
    GameStart();
}

void GameWorld::NextLevel(int amount) {
    level += amount;
    sm.RequireStateChange(State::Waiting);
}

void GameWorld::LevelStart() { sm.RequireStateChange(State::Playing); }

void GameWorld::GameEnd(GameResult value) {
    result = value;
    inputEnable = false;
    sm.RequireStateChange(State::GameEnd);
}

void GameWorld::SetFeverGauge(int value) {
    if (!config_->fever.modeEnabled) {
        return;
    }
    feverGauge = std::clamp(value, 0, config_->fever.maxPoint);
    if (auto* hud = panels_->hud()) {
        hud->SetFeverGauge(feverGauge);
    }
}

bool GameWorld::feverCharged() const { return feverGauge == config_->fever.maxPoint; }

std::optional<int> GameWorld::padsLeft() const {
    if (!helixPoll) {
        return std::nullopt;
    }
    return static_cast<int>(helixPoll->pads().size());
}

Quor::Analytic::EventArgs GameWorld::MakeAnalyticArgs() const {
    Quor::Analytic::EventArgs args;
    args.emplace("seconds_played", static_cast<double>(secondsPlayed));
    args.emplace("score", static_cast<std::int64_t>(score_));
    args.emplace("best_score", static_cast<std::int64_t>(profile ? profile->bestScore : 0));
    return args;
}

bool GameWorld::hasTarget() const { return helixPoll && helixPoll->currentPad() != nullptr; }

glm::vec3 GameWorld::targetPos() const {
    glm::vec3 target = helixPoll->currentPad()->position();
    if (const Ball* current = ball.get(); current != nullptr && current->isFalling) {
        target.y = current->position().y;
    }
    return target;
}

// [SECTION] Engine entry points

void GameWorld::Start() {
    if (Engine::Input::HasCurrent()) {
        Engine::Input::Current().multiTouchEnabled_set(false);
    }
    Engine::PhysicsSystem::Of(scene().runtime()).world().gravity_set({0.0f, -config_->ball.fallingForce, 0.0f});
    presetCamera = scene().FindObjectOfType<PresetCamera>();
    profile = profiles_->GetProfile();
    helixPoll = pollFactory_->Create();
    score_ = 0;
    level = StartLevel(profile->bestLevel);
    GameStart();
}

int GameWorld::StartLevel(std::int32_t bestLevel) {
    if (bestLevel >= kLastStartLevel) {
        Engine::Log::Warning("GameWorld", "the stored best level {0} is beyond the last level a run starts at; starting at {1}",
                             bestLevel, kLastStartLevel);
        return kLastStartLevel;
    }
    return bestLevel < 0 ? 1 : bestLevel + 1;
}

void GameWorld::Update() {
    const float dt = time().deltaTime();
    detector_.Apply(time().time(), gameInput);
    if (sm.current() == State::Playing) {
        secondsPlayed += dt;
    } else if (sm.current() == State::Waiting && gameInput.touching) {
        levelStart_->Do();
    }
    if (gameInput.doubleTouch && feverCharged()) {
        SetFeverGauge(0);
        if (Ball* current = ball.get()) {
            current->FeverMode(config_->fever.crashStep);
        }
    }
    rotatingPoll_->Do(*helixPoll, dt);
    tick_->Update(dt);
    tweaks_->Do(*this);
    elapsedTime += (dt - elapsedTime) * 0.1f;
}

void GameWorld::FixedUpdate() { tick_->sigFixed.Fire(time().fixedDeltaTime()); }

void GameWorld::LateUpdate() { tick_->sigPost.Fire(time().deltaTime()); }

void GameWorld::OnDestroy() {
    if (sm.current() == State::Playing) {
        analytics_->LevelQuit(level, MakeAnalyticArgs());
    }
    if (app_ && app_->gameworld() == this) {
        app_->gameworld_set(nullptr);
    }
}

void GameWorld::OnStateChanged(State, State newstate) {
    if (newstate == State::Playing) {
        secondsPlayed = 0;
        if (auto* menu = panels_->mainMenu()) menu->Hide();
    } else if (newstate == State::Waiting) {
        levelSetup_->Do();
        if (auto* menu = panels_->mainMenu()) menu->Show();
    }
}

}  // namespace Main::Game::Details
