/*
 * Drives the ready glow and the trail from the ball's state each frame. The trail's own settings
 * are saved when fever begins and written back by `Restore` once it is over.
 */
#include "game/details/feel/FeverLook.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/render/TrailRenderer.h"
#include "game/details/Ball.h"

namespace Main::Game::Details {

void FeverLook::Tick(Ball& ball, float dt) {
    clock_ += dt;
    if (Engine::GameObject* ready = ball.config.feverReady.get(); ready != nullptr && ready->activeSelf()) {
        // The scale swings between 0.86 and 1.14, about once every 0.9 s.
        const float breath = 1.0f + 0.14f * std::sin(clock_ * 7.0f);
        ready->transform().localScale_set(glm::vec3(breath));
    }
    Engine::TrailRenderer* trail = ball.config.trail.get();
    if (trail == nullptr) {
        return;
    }
    if (!ball.isFeverMode) {
        Restore(ball);
        return;
    }
    // Saved only on the first fever frame; a later save would take the burning values for the
    // originals.
    if (!burning_) {
        startWidth_ = trail->startWidth();
        time_ = trail->time();
        startColor_ = trail->startColor();
        endColor_ = trail->endColor();
        burning_ = true;
        trail->time_set(time_ * 1.8f);
    }
    Engine::RandomStream& cosmetic = Engine::Random::cosmetic();
    const float flicker = cosmetic.Range(0.0f, 1.0f);
    // Scales the saved width, 1.35 to 1.65 times, because scaling the current one would compound
    // frame after frame.
    trail->startWidth_set(startWidth_ * (1.35f + 0.3f * flicker));
    trail->startColor_set(Engine::Color(1.0f, 0.85f - 0.45f * flicker, 0.25f - 0.2f * flicker, 1.0f));
    trail->endColor_set(Engine::Color(0.9f, 0.12f, 0.02f, 0.0f));
}

void FeverLook::Restore(Ball& ball) {
    // `Tick` calls this on every frame without fever, so it must do nothing when there is nothing
    // saved.
    if (!burning_) {
        return;
    }
    burning_ = false;
    if (Engine::TrailRenderer* trail = ball.config.trail.get()) {
        trail->startWidth_set(startWidth_);
        trail->time_set(time_);
        trail->startColor_set(startColor_);
        trail->endColor_set(endColor_);
    }
}

}  // namespace Main::Game::Details
