#include "game/details/Autopilot.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/window/Screen.h"
#include "game/details/Ball.h"
#include "game/details/GameWorld.h"
#include "game/details/HelixPad.h"
#include "game/details/Rules.h"

namespace Main::Game::Details {

namespace {

float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }

// Degrees of safe pad kept on each side of a safe landing, for the ball's bounce and a hand's
// error.
constexpr float kSafeRoom = 4.0f;

}  // namespace

float Autopilot::TurnToGap(const HelixPad& pad, const glm::vec3& ball) {
    TowerSight sight;
    sight.ballAngle = TowerSight::AngleAround(ball);
    sight.pieces = TowerSight::ArcsOf(pad);
    return sight.TurnToNearest(TowerSight::Kind::Gap).value_or(0.0f);
}

void Autopilot::Press(float viewportX) {
    pointerX_ = viewportX;
    input_->PointerDown({viewportX * static_cast<float>(Engine::Screen::width()), Engine::Screen::height() * 0.5f});
    pressed_ = true;
    lastPress_ = time().time();
}

void Autopilot::Release() {
    if (pressed_) {
        input_->PointerUp();
        pressed_ = false;
    }
}

float Autopilot::ChooseTurn(const TowerSight& sight, float from, float reach) {
    const auto distance = [from](float turn) { return std::abs(Wrap(turn - from)); };
    std::optional<float> gap;
    for (const TowerSight::Arc& arc : sight.pieces) {
        if (arc.kind != TowerSight::Kind::Gap) continue;
        const float turn = Wrap(sight.ballAngle - arc.middle);
        if (distance(turn) <= reach && (!gap || distance(turn) < distance(*gap))) gap = turn;
    }
    if (gap) return *gap;
    // The gap cannot come in time: land on a safe piece, with room on both sides, as near to
    // the gap as the time allows, so the next bounce has the least way to go.
    const std::optional<float> wanted = sight.TurnToGap();
    const auto clear = [&sight](float turn) {
        return sight.LandingAfter(turn - kSafeRoom) != TowerSight::Kind::Deadly &&
               sight.LandingAfter(turn) != TowerSight::Kind::Deadly &&
               sight.LandingAfter(turn + kSafeRoom) != TowerSight::Kind::Deadly;
    };
    std::optional<float> best;
    float bestScore = 0;
    const float span = std::min(reach, 180.0f);
    for (float offset = -span; offset <= span; offset += 1.0f) {
        const float turn = Wrap(from + offset);
        if (!clear(turn)) continue;
        const float score = wanted ? std::abs(Wrap(*wanted - turn)) : std::abs(offset);
        if (!best || score < bestScore) {
            best = turn;
            bestScore = score;
        }
    }
    if (best) return *best;
    // Nothing safe within reach: the nearest safe spot at all, or stay.
    for (float offset = 0; offset <= 180.0f; offset += 1.0f) {
        for (const float turn : {Wrap(from + offset), Wrap(from - offset)}) {
            if (clear(turn)) return turn;
        }
    }
    return from;
}

float Autopilot::AimErrorFor(const TowerSight& sight) {
    if (limits.aimErrorDegrees <= 0) return 0;
    // One error per pad, as a hand stops where it stops.
    if (sight.pad != aimedPad_) {
        aimedPad_ = sight.pad;
        aimError_ = std::normal_distribution<float>(0.0f, limits.aimErrorDegrees)(aim_);
    }
    return aimError_;
}

const TowerSight* Autopilot::Seen(float now) const {
    if (sights_.empty() || sights_.front().time > now - limits.reactionSeconds + 1e-4f) return nullptr;
    return &sights_.front();
}

void Autopilot::Update() {
    const GameWorld* world = scene().FindObjectOfType<GameWorld>();
    if (world == nullptr || !world->helixPoll()) {
        Release();
        sights_.Clear();
        return;
    }
    switch (world->state()) {
        case GameWorld::State::Waiting:
            sights_.Clear();
            if (!pressed_ && time().time() - lastPress_ > GameInputDetector::kDoubleTouchSeconds) {
                Press(0.5f);
                dragStartX_ = 0.5f;
                dragStartYaw_ = RotatingPoll::YawOf(*world->helixPoll()->holder());
            }
            break;
        case GameWorld::State::Playing: {
            const float now = time().time();
            if (TowerSight::Look(*world, now, sights_.Next())) sights_.Commit();
            // Keep the newest sight old enough to act on, and all the younger ones.
            while (sights_.size() > 1 && sights_[1].time <= now - limits.reactionSeconds + 1e-4f) sights_.PopFront();
            Drive(*world);
            break;
        }
        default:
            Release();
            sights_.Clear();
            tapStep_ = 0;
            break;
    }
}

void Autopilot::Drive(const GameWorld& world) {
    const Ball* ball = world.ball();
    Engine::Transform* holder = world.helixPoll()->holder();
    if (ball == nullptr || holder == nullptr) return;
    const float now = time().time();
    // A double tap: up, down, up, down on consecutive frames, well inside 0.2 s.
    if (tapStep_ > 0) {
        if (tapStep_ == 1 || tapStep_ == 3) {
            Release();
        } else {
            Press(pointerX_);
        }
        tapStep_ = tapStep_ == 4 ? 0 : tapStep_ + 1;
        if (tapStep_ == 0) {
            dragStartX_ = pointerX_;
            dragStartYaw_ = RotatingPoll::YawOf(*holder);
        }
        return;
    }
    if (useFever && world.feverCharged() && !ball->isFeverMode && now - lastPress_ > 0.3f) {
        tapStep_ = 1;
        return;
    }
    if (ball->isFeverMode) {
        Release();  // the ball crashes through whatever is below; nothing to aim at
        return;
    }
    const TowerSight* seen = Seen(now);
    if (seen == nullptr || seen->fever) return;
    const float rotateSpeed = world.config().rotateSpeed;
    const float yaw = RotatingPoll::YawOf(*holder);
    // The tower follows the finger a frame late: steer from where the finger holds it, or every
    // other frame would repeat the last one.
    const float hand = pressed_ ? dragStartYaw_ + (dragStartX_ - pointerX_) * rotateSpeed : yaw;
    const float speed = limits.dragWidthsPerSecond * rotateSpeed;
    const float left = std::max(0.0f, seen->SecondsToLand(world.config().ball.fallingForce) - (now - seen->time));
    const float from = Wrap(hand - seen->yaw);
    const float turn = seekDeath ? seen->TurnToNearest(TowerSight::Kind::Deadly).value_or(from)
                                 : ChooseTurn(*seen, from, speed * left);
    // A hand misses a gap by its spread; a safe landing is chosen from where the hand is, so an
    // error there would only carry it on and on.
    const bool toGap = seen->LandingAfter(turn) == TowerSight::Kind::Gap;
    const float error = toGap ? AimErrorFor(*seen) : 0.0f;
    const float remaining = Wrap(seen->yaw + turn + error - hand);
    if (std::abs(remaining) < 1.0f) {
        return;
    }
    if (!pressed_) {
        if (now - lastPress_ <= GameInputDetector::kDoubleTouchSeconds) return;
        // Grab the side of the screen that leaves room to drag the way the tower must turn.
        Press(remaining > 0 ? 0.85f : 0.15f);
        dragStartX_ = pointerX_;
        dragStartYaw_ = yaw;
        return;
    }
    const float step = std::clamp(remaining, -speed * time().deltaTime(), speed * time().deltaTime());
    const float x = dragStartX_ - Wrap(hand + step - dragStartYaw_) / rotateSpeed;
    if (x < 0.02f || x > 0.98f) {
        Release();  // out of room: let go and grab again
        return;
    }
    pointerX_ = x;
    input_->PointerMove({x * static_cast<float>(Engine::Screen::width()), Engine::Screen::height() * 0.5f});
}

}  // namespace Main::Game::Details
