// The fever's look on the ball: the charged glow breathes, and during fever the trail burns,
// wider and flickering from yellow to red. Leaves the trail as it found it when fever ends.
// Start with `Tick(ball, dt)` every frame.
#pragma once

#include "engine/render/Color.h"

namespace Main::Game::Details {

class Ball;

class FeverLook {
public:
    void Tick(Ball& ball, float dt);
    /// Puts the trail back as it was before fever (the feel is going away).
    void Restore(Ball& ball);

private:
    bool burning_ = false;
    float clock_ = 0;
    float startWidth_ = 0;
    float time_ = 0;
    Engine::Color startColor_;
    Engine::Color endColor_;
};

}  // namespace Main::Game::Details
