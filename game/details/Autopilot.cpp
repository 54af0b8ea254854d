#include "game/details/Autopilot.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/window/Screen.h"
#include "game/BhvTags.h"
#include "game/details/Ball.h"
#include "game/details/GameWorld.h"
#include "game/details/HelixPad.h"
#include "game/details/Rules.h"

namespace Main::Game::Details {

namespace {

// Angle of a point about the tower axis, degrees from +x toward -z (the way pads turn).
float AngleAround(const glm::vec3& p) { return glm::degrees(std::atan2(-p.z, p.x)); }

float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }

// Where a piece's middle is: the middle of its collider hull, else its origin.
glm::vec3 MiddleOf(const Engine::GameObject& piece) {
    if (const auto* hull = piece.GetComponent<Engine::ConvexCollider>(); hull != nullptr && !hull->points().empty()) {
        glm::vec3 sum(0.0f);
        for (const glm::vec3& p : hull->points()) sum += p;
        return piece.transform().TransformPoint(sum / static_cast<float>(hull->points().size()));
    }
    return piece.transform().position();
}

}  // namespace

float Autopilot::TurnToGap(const HelixPad& pad, const glm::vec3& ball) {
    return TurnToPiece(pad, ball, BhvTags::PassZone);
}

float Autopilot::TurnToPiece(const HelixPad& pad, const glm::vec3& ball, const char* tag) {
    const float ballAngle = AngleAround(ball);
    bool found = false;
    float best = 0;
    for (const auto& piece : pad.pieces) {
        if (!piece || !piece->CompareTag(tag)) continue;
        const float turn = Wrap(ballAngle - AngleAround(MiddleOf(*piece)));
        if (!found || std::abs(turn) < std::abs(best)) {
            best = turn;
            found = true;
        }
    }
    return best;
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

void Autopilot::Update() {
    GameWorld* world = scene().FindObjectOfType<GameWorld>();
    if (world == nullptr || !world->helixPoll) {
        Release();
        return;
    }
    switch (world->state()) {
        case GameWorld::State::Waiting:
            if (!pressed_ && time().time() - lastPress_ > GameInputDetector::kDoubleTouchSeconds) {
                Press(0.5f);
                dragStartX_ = 0.5f;
                dragStartYaw_ = RotatingPoll::YawOf(*world->helixPoll->holder());
            }
            break;
        case GameWorld::State::Playing:
            Drive(*world);
            break;
        default:
            Release();
            correcting_ = false;
            tapStep_ = 0;
            break;
    }
}

void Autopilot::Drive(GameWorld& world) {
    const Ball* ball = world.ball.get();
    Engine::Transform* holder = world.helixPoll->holder();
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
        correcting_ = false;
        return;
    }
    const auto& pads = world.helixPoll->pads();
    const HelixPad* next = pads.empty() ? nullptr : pads.front().get();
    if (next == nullptr) {
        Release();
        return;
    }
    const float turn = seekDeath ? TurnToPiece(*next, ball->position(), BhvTags::DeathPiece)
                                 : TurnToGap(*next, ball->position());
    const float yaw = RotatingPoll::YawOf(*holder);
    // Corrections start while the ball rises or falls between pads, so no piece sweeps under it
    // as it lands; once begun they run to the end.
    const bool safeMoment = ball->isFalling || ball->rigidbody->velocity().y > 2.0f;
    if (std::abs(turn) < 1.0f) {
        correcting_ = false;
    } else if (safeMoment) {
        correcting_ = true;
    }
    if (!correcting_) return;
    const float rotateSpeed = world.config().rotateSpeed;
    if (!pressed_) {
        if (now - lastPress_ <= GameInputDetector::kDoubleTouchSeconds) return;
        // Grab the side of the screen that leaves room to drag the way the tower must turn.
        Press(turn > 0 ? 0.85f : 0.15f);
        dragStartX_ = pointerX_;
        dragStartYaw_ = yaw;
        return;
    }
    const float step = std::clamp(turn, -turnSpeed * time().deltaTime(), turnSpeed * time().deltaTime());
    const float wanted = Wrap(yaw + step - dragStartYaw_);
    const float x = dragStartX_ - wanted / rotateSpeed;
    if (x < 0.02f || x > 0.98f) {
        Release();  // out of room: let go and grab again
        return;
    }
    pointerX_ = x;
    input_->PointerMove({x * static_cast<float>(Engine::Screen::width()), Engine::Screen::height() * 0.5f});
}

}  // namespace Main::Game::Details
