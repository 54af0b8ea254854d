// Squash and stretch of the ball's look: flattened on a bounce, springing tall, stretched while
// it falls fast. Only the child "Body" that draws the ball is scaled; the collider stays round.
// Start with `Bounce()` on a landing and `Tick(ball, dt)` every frame.
#pragma once

namespace Main::Game::Details {

class Ball;

class BallSquash {
public:
    /// The child of the ball that carries its mesh.
    static constexpr const char* kBody = "Body";

    void Bounce() { sinceBounce_ = 0.0f; }
    void Tick(Ball& ball, float dt);
    /// Vertical scale at `seconds` after a bounce: 1 - depth, springing past 1 and settling.
    static float SpringHeight(float seconds);

private:
    float sinceBounce_ = 10.0f;
};

}  // namespace Main::Game::Details
