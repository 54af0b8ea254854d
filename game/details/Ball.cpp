#include "game/details/Ball.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "framework/dev/DebugPanel.h"
#include "framework/utils/RandomUtil.h"
#include "game/BhvTags.h"
#include "game/details/GameEvents.h"
#include "game/details/GameWorld.h"
#include "game/details/HelixPad.h"
#include "game/details/Rules.h"

namespace Main::Game::Details {

using Quor::Utils::RandomUtil;
using Result = Ball::CollisionCollector::Result;

// [SECTION] Collector

void Ball::CollisionCollector::CollideSafePiece(HelixPad* pad) {
    touchSafe = true;
    // A null pad leaves the earlier one in place, so touching something that belongs to no pad
    // does not erase a pad noted in the same frame.
    if (pad != nullptr) currentPad = Engine::WeakRef<HelixPad>(*pad);
}

void Ball::CollisionCollector::TriggerPassZone(HelixPad* pad) {
    touchPass = true;
    if (pad != nullptr) currentPad = Engine::WeakRef<HelixPad>(*pad);
}

void Ball::CollisionCollector::FeverBreak(HelixPad* pad) {
    feverBreak = true;
    if (pad != nullptr) currentPad = Engine::WeakRef<HelixPad>(*pad);
}

void Ball::CollisionCollector::Reset() {
    touchDeath = touchPass = touchExit = touchSafe = feverBreak = false;
    currentPad.reset();
}

// Several flags can be set in one frame, and the order of the tests settles it: with touchPass and
// touchDeath both true the result is Pass, so the ball survives. Death and exit contacts note no
// pad, so the returned pad may be null.
std::pair<Result, HelixPad*> Ball::CollisionCollector::DecideResult() const {
    Result result = Result::None;
    if (feverBreak) {
        result = Result::FeverBreak;
    } else if (touchPass) {
        result = Result::Pass;
    } else if (touchDeath) {
        result = Result::Death;
    } else if (touchExit) {
        result = Result::Exit;
    } else if (touchSafe) {
        result = Result::Safe;
    }
    return {result, currentPad.get()};
}

// [SECTION] Factory and set-up

Ball* Ball::Factory::Create(const Engine::Template& prefab, const glm::vec3& pos) {
    Ball* ball = factory_->Create<Ball>(prefab);
    if (ball == nullptr) {
        throw std::invalid_argument(fmt::format("prefab: {0} has no Ball on its root", prefab.source()));
    }
    ball->Initialize(pos);
    return ball;
}

void Ball::Inject(Engine::Container& container) {
    GameBehaviour::Inject(container);
    gameConfig_ = container.Resolve<GameConfig>();
    audio_ = container.Resolve<Quor::Audio::IAudioService>();
    bounce_ = container.Resolve<BallBounceOnPad>();
    breaking_ = container.Resolve<BreakingPad>();
    levelClear_ = container.Resolve<LevelClear>();
    levelFailed_ = container.Resolve<LevelFailed>();
    texts_ = container.Resolve<TextB::Factory>();
    events_ = container.Resolve<GameEvents>();
    rigidbody = GetComponent<Engine::RigidBody>();
    collider = GetComponent<Engine::Collider>();
    if (rigidbody == nullptr || collider == nullptr) {
        throw std::invalid_argument("Ball: the ball's object needs a RigidBody and a collider");
    }
}

// Needs Inject to have run, since it uses the folders and tickControl set there.
void Ball::Initialize(const glm::vec3& pos) {
    PlaceUnder(HierarchyFolders::FolderType::Players);
    transform().position_set(pos);
    column_ = glm::vec2(pos.x, pos.z);
    isFalling = false;
    if (auto* ready = config.feverReady.get()) ready->SetActive(false);
    if (auto* on = config.feverOn.get()) on->SetActive(false);
    SetTrail(config.normalTrail);
    if (auto* trail = config.trail.get()) trail->Clear();
    // A second call moves the ball and resets its look, but must not add the handlers twice, or
    // each tick would run twice.
    if (!subscribed_) {
        tickControl->sigPost.Add<&Ball::TickPost>(this);
        tickControl->sigFixed.Add<&Ball::TickFixed>(this);
        subscribed_ = true;
    }
}

void Ball::SetTrail(const MaterialRef& material) {
    if (auto* trail = config.trail.get(); trail != nullptr && material) {
        trail->material_set(material.asset());
    }
}

// [SECTION] Fever

void Ball::FeverMode(int crashStep) {
    isFeverMode = true;
    crashStepRemain = crashStep;
    // As a trigger the ball is no longer stopped by pads, and touching them reports a trigger
    // entry that can count as a fever break.
    collider->isTrigger_set(true);
    if (auto* on = config.feverOn.get()) on->SetActive(true);
    SetTrail(config.feverTrail);
    if (gameConfig_->fever.feverOnSound) {
        audio_->PlayRandomPitch(gameConfig_->fever.feverOnSound.asset());
    }
}

void Ball::FeverModeOff() {
    isFeverMode = false;
    collider->isTrigger_set(false);
    if (auto* on = config.feverOn.get()) on->SetActive(false);
    SetTrail(config.normalTrail);
}

// [SECTION] Contacts, noted during the physics steps

HelixPad* Ball::PadOf(const Engine::Collider& other) {
    // A piece's collider may hang on a body higher up, so the pad is looked for on the body's
    // object first; without a body, on the collider's own. Null when that object has no HelixPad.
    const Engine::RigidBody* body = other.attachedRigidbody();
    const Engine::GameObject& owner = body != nullptr ? body->gameObject() : other.gameObject();
    return owner.GetComponent<HelixPad>();
}

void Ball::OnCollisionEnter(const Engine::Collision& collision) {
    const Engine::Collider& other = collision.collider();
    if (other.CompareTag(BhvTags::DeathPiece) && !gameworld->isInvincible()) {
        collisionCollector.CollideDeathPiece();
    } else {
        collisionCollector.CollideSafePiece(PadOf(other));
    }
}

void Ball::OnTriggerEnter(Engine::Collider& other) {
    // A rising ball ignores triggers, so the rebound cannot pass or break anything on its way up.
    if (rigidbody->velocity().y > 0.0f) {
        return;
    }
    // Pass zones are tested before fever, so a gap crossed in fever counts as a pass and uses up
    // no crash step.
    if (other.CompareTag(BhvTags::PassZone)) {
        collisionCollector.TriggerPassZone(PadOf(other));
    } else if (other.CompareTag(BhvTags::ExitZone)) {
        collisionCollector.TriggerExitZone();
    } else if (isFeverMode) {
        collisionCollector.FeverBreak(PadOf(other));
    }
}

// [SECTION] Once per physics step and once per frame

void Ball::TickFixed(float) {
    // Comes first so that the velocity read below already has its sideways part removed.
    KeepToColumn();
    const glm::vec3 velocity = rigidbody->velocity();
    if (auto* panel = Quor::Dev::DebugPanel::scene()) {
        panel->AddValue("speed", velocity.y);
    }
    if (isFeverMode) {
        rigidbody->AddForce(glm::vec3(0.0f, -gameConfig_->fever.speedFactor, 0.0f));
    }
    if (std::abs(velocity.y) > gameConfig_->ball.maxSpeed) {
        rigidbody->velocity_set(glm::vec3(0.0f, -gameConfig_->ball.maxSpeed, 0.0f));
    }
}

void Ball::TickPost(float) {
    if (!enabled() || gameObject().destroyPending()) {
        return;
    }
    const auto [outcome, pad] = collisionCollector.DecideResult();
    const float rebound = gameConfig_->ball.reboundForce;
    switch (outcome) {
        case Result::Death:
            StopMoving();
            levelFailed_->Do(*this);
            break;
        case Result::Pass:
            breaking_->Do(pad);
            isFalling = true;
            break;
        case Result::FeverBreak:
            breaking_->Do(pad);
            crashStepRemain -= 1;
            if (crashStepRemain <= 0) {
                if (const auto& crash = gameConfig_->helixPiece.pfCrashText) {
                    texts_->CreateByViewPoint(*crash, gameConfig_->helixPiece.textViewPosition, "CRASH");
                }
                rigidbody->velocity_set(glm::vec3(0.0f, rebound, 0.0f));
                isFalling = true;
                gameworld->EndBreakRow();
                FeverModeOff();
            }
            break;
        case Result::Exit:
            StopMoving();
            levelClear_->Do(1);
            break;
        case Result::Safe: {
            bounce_->Do(*this, pad);
            rigidbody->velocity_set(glm::vec3(0.0f, rebound, 0.0f));
            const glm::vec3 axis = RandomUtil::RndGenV3();
            const float share = RandomUtil::RndGenF();
            rigidbody->angularVelocity_set(axis * share * gameConfig_->ball.rotateMaxSpeed);
            isFalling = false;
            break;
        }
        case Result::None:
            break;
    }
    if (outcome != Result::None) {
        events_->sigResolved.Fire(*this, outcome, pad);
    }
    collisionCollector.Reset();
    if (Engine::GameObject* ready = config.feverReady.get()) {
        const bool charged = gameworld->feverCharged();
        if (charged && !ready->activeSelf()) {
            if (gameConfig_->fever.feverReadySound) {
                audio_->PlayRandomPitch(gameConfig_->fever.feverReadySound.asset());
            }
            ready->SetActive(true);
        } else if (!charged && ready->activeSelf()) {
            ready->SetActive(false);
        }
    }
}

void Ball::KeepToColumn() {
    // The ball only ever moves up and down: a turning piece that brushes it must not carry it
    // off its line round the tower.
    const glm::vec3 at = transform().position();
    // The second component of column_ holds z. The position is written only after a drift.
    if (at.x != column_.x || at.z != column_.y) {
        transform().position_set(glm::vec3(column_.x, at.y, column_.y));
    }
    const glm::vec3 velocity = rigidbody->velocity();
    if (velocity.x != 0.0f || velocity.z != 0.0f) {
        rigidbody->velocity_set(glm::vec3(0.0f, velocity.y, 0.0f));
    }
}

void Ball::StopMoving() {
    // Disabling ends the outcomes in TickPost; without gravity and velocity the ball stays where
    // it stopped.
    enabled_set(false);
    rigidbody->useGravity_set(false);
    rigidbody->velocity_set(glm::vec3(0.0f));
}

void Ball::OnDestroy() {
    // The signals hold a raw pointer to this ball, so both handlers must go before it does.
    if (subscribed_) {
        tickControl->sigPost.Remove<&Ball::TickPost>(this);
        tickControl->sigFixed.Remove<&Ball::TickFixed>(this);
        subscribed_ = false;
    }
    GameBehaviour::OnDestroy();
}

}  // namespace Main::Game::Details
