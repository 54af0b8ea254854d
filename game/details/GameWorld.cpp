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
    gameInput_.Clear();
    detector_ = GameInputDetector{};
    isInvincible_ = false;
    sm_.Initialize(State::None, [this](State from, State to) { OnStateChanged(from, to); });
}

// [SECTION] Operations

void GameWorld::GameStart() {
    score_ = 0;
    bestScoreAtStart_ = profile_ ? profile_->bestScore : 0;
    feverGauge_ = 0;
    analytics_->GameStart();
    sm_.RequireStateChange(State::Waiting);
}

void GameWorld::GameRetry(bool watchedAds) {
    retry_ = watchedAds ? 0 : retry_ + 1;
    GameStart();
}

void GameWorld::NextLevel(int amount) {
    level_ += amount;
    sm_.RequireStateChange(State::Waiting);
}

void GameWorld::LevelStart() { sm_.RequireStateChange(State::Playing); }

void GameWorld::GameEnd(GameResult value) {
    result_ = value;
    inputEnable_ = false;
    sm_.RequireStateChange(State::GameEnd);
}

void GameWorld::SetFeverGauge(int value) {
    if (!config_->fever.modeEnabled) {
        return;
    }
    feverGauge_ = std::clamp(value, 0, config_->fever.maxPoint);
    if (auto* hud = panels_->hud()) {
        hud->SetFeverGauge(feverGauge_);
    }
}

bool GameWorld::feverCharged() const { return feverGauge_ == config_->fever.maxPoint; }

std::optional<int> GameWorld::padsLeft() const {
    if (!helixPoll_) {
        return std::nullopt;
    }
    return static_cast<int>(helixPoll_->pads().size());
}

Quor::Analytic::EventArgs GameWorld::MakeAnalyticArgs() const {
    Quor::Analytic::EventArgs args;
    args.emplace("seconds_played", static_cast<double>(secondsPlayed_));
    args.emplace("score", static_cast<std::int64_t>(score_));
    args.emplace("best_score", static_cast<std::int64_t>(profile_ ? profile_->bestScore : 0));
    return args;
}

bool GameWorld::hasTarget() const { return helixPoll_ && helixPoll_->currentPad() != nullptr; }

glm::vec3 GameWorld::targetPos() const {
    glm::vec3 target = helixPoll_->currentPad()->position();
    if (const Ball* current = ball_.get(); current != nullptr && current->isFalling) {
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
    presetCamera_ = scene().FindObjectOfType<PresetCamera>();
    profile_ = profiles_->GetProfile();
    helixPoll_ = pollFactory_->Create();
    score_ = 0;
    level_ = StartLevel(profile_->bestLevel);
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
    detector_.Apply(time().time(), gameInput_);
    if (sm_.current() == State::Playing) {
        secondsPlayed_ += dt;
    } else if (sm_.current() == State::Waiting && gameInput_.touching) {
        levelStart_->Do();
    }
    if (gameInput_.doubleTouch && feverCharged()) {
        SetFeverGauge(0);
        if (Ball* current = ball_.get()) {
            current->FeverMode(config_->fever.crashStep);
        }
    }
    rotatingPoll_->Do(*helixPoll_, dt);
    tick_->Update(dt);
    tweaks_->Do(*this);
    elapsedTime_ += (dt - elapsedTime_) * 0.1f;
}

void GameWorld::FixedUpdate() { tick_->sigFixed.Fire(time().fixedDeltaTime()); }

void GameWorld::LateUpdate() { tick_->sigPost.Fire(time().deltaTime()); }

void GameWorld::OnDestroy() {
    if (sm_.current() == State::Playing) {
        analytics_->LevelQuit(level_, MakeAnalyticArgs());
    }
    if (app_ && app_->gameworld() == this) {
        app_->gameworld_set(nullptr);
    }
}

void GameWorld::OnStateChanged(State, State newstate) {
    if (newstate == State::Playing) {
        secondsPlayed_ = 0;
        if (auto* menu = panels_->mainMenu()) menu->Hide();
    } else if (newstate == State::Waiting) {
        levelSetup_->Do();
        if (auto* menu = panels_->mainMenu()) menu->Show();
    }
}

}  // namespace Main::Game::Details
