#include "game/details/Rules.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/window/Screen.h"
#include "framework/dev/DebugPanel.h"
#include "game/details/Ball.h"
#include "game/details/GameWorld.h"
#include "game/details/HelixPad.h"
#include "game/details/HelixPoll.h"

namespace Main::Game::Details {

namespace {
// Mirrors the streak for debugging: a bounce sends 0, a broken pad the new count. Does nothing
// when there is no panel.
void PublishBreakInRow(int value) {
    if (auto* panel = Quor::Dev::DebugPanel::scene()) {
        panel->AddValue("BreakInRow", value);
    }
}
}  // namespace

// [SECTION] BallBounceOnPad

void BallBounceOnPad::Inject(Engine::Container& container) {
    world_ = container.Resolve<GameWorld>().get();
    config_ = container.Resolve<GameConfig>();
    handHeld_ = container.Resolve<Quor::AInput::IHandHeld>();
    particles_ = container.Resolve<ParticleB::Factory>();
}

void BallBounceOnPad::Do(Ball& ball, HelixPad* pad) {
    handHeld_->Vibrate(config_->helix.vibrateSecond, config_->helix.vibrateAmplitude);
    world_->EndBreakRow();
    PublishBreakInRow(0);
    if (world_->isGamePlaying()) {
        if (!world_->feverCharged()) {
            world_->SetFeverGauge(world_->feverGauge() - config_->fever.subPoint);
        }
        if (pad != nullptr) {
            pad->Bounce();
        }
    }
    particles_->Create(ball.config.particle.get(), ball.position());
}

// [SECTION] BreakingPad

void BreakingPad::Inject(Engine::Container& container) {
    world_ = container.Resolve<GameWorld>().get();
    config_ = container.Resolve<GameConfig>();
    panels_ = container.Resolve<Panels>();
    texts_ = container.Resolve<TextB::Factory>();
    audio_ = container.Resolve<Quor::Audio::IAudioService>();
}

void BreakingPad::Do(HelixPad* pad) {
    GameWorld& world = *world_;
    Ball* ball = world.ball();
    const bool fever = ball != nullptr && ball->isFeverMode;
    world.breakPadInRow_ += 1;
    PublishBreakInRow(world.breakPadInRow());
    const int points = world.level() * world.breakPadInRow();
    world.score_ += points;
    const auto& texts = config_->helixPiece;
    if (const auto& prefab = fever ? texts.pfFeverScoreText : texts.pfScoreText) {
        texts_->CreateByViewPoint(*prefab, texts.textViewPosition, std::to_string(points));
    }
    if (auto* hud = panels_->hud()) {
        hud->SetScore(world.score());
    }
    if (!fever) {
        world.SetFeverGauge(world.feverGauge() + config_->fever.addPoint);
        if (world.breakPadInRow() >= config_->fever.breakForInstantFever && ball != nullptr) {
            ball->FeverMode(1);
        }
    }
    world.helixPoll()->RemovePad(pad);
    if (config_->helix.breakPad) {
        audio_->PlayRandomPitch(config_->helix.breakPad.asset());
    }
    if (pad != nullptr) {
        pad->Explode(ball != nullptr && ball->isFeverMode);
    }
}

// [SECTION] Progress

void SaveProgress(Domain::IProfileRepository& profiles, int level, int score) {
    std::shared_ptr<Domain::Profile> profile = profiles.GetProfile();
    bool raised = false;
    if (profile->bestLevel < level) {
        profile->bestLevel = level;
        raised = true;
    }
    if (profile->bestScore < score) {
        profile->bestScore = score;
        raised = true;
    }
    // One save for both: each save is a write and two flushes of the disk.
    if (raised) {
        profiles.SaveProfile(*profile);
    }
}

// [SECTION] LevelClear

void LevelClear::Inject(Engine::Container& container) {
    world_ = container.Resolve<GameWorld>().get();
    routines_ = container.Resolve<Quor::Task::ICoroutineService>();
    profiles_ = container.Resolve<Domain::IProfileRepository>();
    analytics_ = container.Resolve<Quor::Analytic::IAnalyticService>();
    panels_ = container.Resolve<Panels>();
}

namespace {
// The routine outlives nothing it touches: a scene replaced during the second ends it.
Engine::Routine ClearRoutine(Engine::WeakRef<GameWorld> world, std::shared_ptr<Panels> panels, int levelAmount) {
    if (auto* hud = panels->hud()) hud->ShowLevelClear(true);
    co_await Engine::WaitSeconds{1.0f};
    // Both references came in by value and so live in the coroutine after `Do` has returned; the
    // weak one does not keep the world alive.
    if (!world) co_return;
    // The HUD is asked for again, so no raw panel pointer is held across the wait.
    if (auto* hud = panels->hud()) hud->ShowLevelClear(false);
    world->NextLevel(levelAmount);
}
}  // namespace

void LevelClear::Do(int levelAmount) {
    SaveProgress(*profiles_, world_->level(), world_->score());
    analytics_->LevelComplete(world_->level(), world_->MakeAnalyticArgs());
    world_->GameEnd(GameResult::Success);
    routines_->Start(ClearRoutine(Engine::WeakRef<GameWorld>(*world_), panels_, levelAmount));
}

// [SECTION] LevelFailed

void LevelFailed::Inject(Engine::Container& container) {
    world_ = container.Resolve<GameWorld>().get();
    config_ = container.Resolve<GameConfig>();
    particles_ = container.Resolve<ParticleB::Factory>();
    analytics_ = container.Resolve<Quor::Analytic::IAnalyticService>();
    profiles_ = container.Resolve<Domain::IProfileRepository>();
    tasks_ = container.Resolve<Quor::Task::ITaskService>();
    panels_ = container.Resolve<Panels>();
}

void LevelFailed::Do(Ball& ball) {
    if (const auto& effect = ball.config.pfParticleDie) {
        ball.gameObject().SetActive(false);
        particles_->Create(effect.get(), ball.position());
    }
    analytics_->LevelFail(world_->level(), world_->MakeAnalyticArgs());
    SaveProgress(*profiles_, world_->level(), world_->score());
    world_->GameEnd(GameResult::Failed);
    Engine::WeakRef<GameWorld> world(*world_);
    std::shared_ptr<Panels> panels = panels_;
    tasks_->After(config_->delayShowResult, [world, panels] {
        if (!world) return;  // the scene was replaced meanwhile
        if (auto* result = panels->result()) result->ShowResult();
    });
}

// [SECTION] LevelStart

void LevelStart::Inject(Engine::Container& container) {
    world_ = container.Resolve<GameWorld>().get();
    analytics_ = container.Resolve<Quor::Analytic::IAnalyticService>();
}

void LevelStart::Do() {
    analytics_->LevelStart(world_->level());
    world_->LevelStart();
}

// [SECTION] RotatingPoll

void RotatingPoll::Inject(Engine::Container& container) {
    world_ = container.Resolve<GameWorld>().get();
    config_ = container.Resolve<GameConfig>();
    camera_ = Engine::WeakRef<Engine::Camera>(Engine::Camera::main());
}

const Engine::Camera* RotatingPoll::camera() {
    // Looks up the main camera again once the stored one is gone or if none existed at injection.
    if (!camera_) {
        camera_ = Engine::WeakRef<Engine::Camera>(Engine::Camera::main());
    }
    return camera_.get();
}

// The result lies between -180 and 180 degrees. At a yaw of 90 the forward axis is (1, 0, 0), and
// atan2(1, 0) gives 90 back.
float RotatingPoll::YawOf(const Engine::Transform& node) {
    // The holder only ever turns about the vertical; its forward axis tells the turn for any
    // angle, where Euler angles read back from a rotation may flip beyond ±90°.
    const glm::vec3 forward = node.localRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

void RotatingPoll::Do(HelixPoll& poll, float) {
    const GameInput& input = world_->gameInput();
    Engine::Transform* holder = poll.holder();
    if (holder == nullptr || !world_->inputEnable() || !input.touching || input.doubleTouch) {
        rotating = false;
        return;
    }
    const Engine::Camera* camera = this->camera();
    const glm::vec3 viewport = camera != nullptr
                                   ? camera->ScreenToViewportPoint(input.touchPosition)
                                   : input.touchPosition / static_cast<float>(std::max(1, Engine::Screen::width()));
    if (rotating) {
        const float d = startPosition.x - viewport.x;
        const float yaw = startAngles.y + d * config_->rotateSpeed;
        holder->localRotation_set(glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
    } else {
        startPosition = viewport;
        startAngles = glm::vec3(0.0f, YawOf(*holder), 0.0f);
        rotating = true;
    }
}

// [SECTION] TweaksHandler

void TweaksHandler::Inject(Engine::Container& container) {
    levelClear_ = container.Resolve<LevelClear>();
    config_ = container.Resolve<GameConfig>();
}

void TweaksHandler::Do(GameWorld& gameworld) {
    if (!Engine::Input::HasCurrent()) {
        return;
    }
    const Engine::Input& keys = Engine::Input::Current();
    if (keys.GetKeyDown(Engine::KeyCode::J)) {
        levelClear_->Do(keys.GetKey(Engine::KeyCode::LeftAlt) ? 5 : 1);
    }
    if (keys.GetKeyDown(Engine::KeyCode::I)) {
        SetInvincible(gameworld, !gameworld.isInvincible());
    }
    if (keys.GetKeyDown(Engine::KeyCode::F)) {
        if (Ball* ball = gameworld.ball()) ball->FeverMode(config_->fever.crashStep);
    }
    if (keys.GetKeyDown(Engine::KeyCode::C)) {
        gameworld.SetFeverGauge(gameworld.feverGauge() + config_->fever.maxPoint / 3);
    }
}

void TweaksHandler::SetInvincible(GameWorld& gameworld, bool on) { gameworld.isInvincible_ = on; }

}  // namespace Main::Game::Details
