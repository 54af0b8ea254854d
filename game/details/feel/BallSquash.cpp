#include "game/details/feel/BallSquash.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/details/Ball.h"

namespace Main::Game::Details {

namespace {
constexpr float kRadius = 0.45f;        ///< of the ball's mesh, world units
constexpr float kDepth = 0.32f;         ///< how flat the landing frame is
constexpr float kDamping = 13.0f;       ///< per second
constexpr float kWobble = 30.0f;        ///< radians per second
constexpr float kFallStretch = 0.14f;   ///< extra height at full falling speed
}  // namespace

float BallSquash::SpringHeight(float seconds) {
    return 1.0f - kDepth * std::exp(-seconds * kDamping) * std::cos(seconds * kWobble);
}

void BallSquash::Tick(Ball& ball, float dt) {
    Engine::Transform* body = ball.transform().Find(kBody);
    if (body == nullptr) {
        return;
    }
    sinceBounce_ += dt;
    float height = SpringHeight(sinceBounce_);
    if (ball.rigidbody != nullptr && ball.isFalling) {
        const float speed = std::abs(ball.rigidbody->velocity().y);
        height *= 1.0f + kFallStretch * std::min(speed / 20.0f, 1.0f);
    }
    const float width = 1.0f / std::sqrt(height);  // the volume stays the same
    // The body undoes the ball's spin, so it squashes along the world's vertical, and sinks as
    // it flattens so that it keeps touching the pad.
    const glm::quat unspin = glm::inverse(ball.transform().rotation());
    body->localRotation_set(unspin);
    body->localPosition_set(unspin * glm::vec3(0.0f, -(1.0f - std::min(height, 1.0f)) * kRadius, 0.0f));
    body->localScale_set(glm::vec3(width, height, width));
}

}  // namespace Main::Game::Details
