// A player of the game's own, for the demo, tests and benchmarks: it reads the ball and the
// tower and plays only through a synthetic pointer, as a finger would: a touch starts the
// level, drags bring the nearest gap of the pad below under the ball, and a double tap starts
// fever once the gauge is charged. Start with `AddComponent<Autopilot>(synthetic)` on an object
// that survives scene loads.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/input/SyntheticInput.h"

namespace Main::Game::Details {

class GameWorld;
class HelixPad;

class Autopilot final : public Engine::Behaviour {
public:
    explicit Autopilot(Engine::SyntheticInput& input) : input_(&input) {}
    Autopilot(const Autopilot& other) = default;

    /// Degrees per second the autopilot's finger turns the tower at most.
    float turnSpeed = 900;
    /// Whether it double-taps for fever when the gauge is charged.
    bool useFever = true;
    /// Steers a deadly piece under the ball instead of a gap: a run lost on purpose (the
    /// pictures of the result screen).
    bool seekDeath = false;

    /// The turn of the tower, degrees in (-180, 180], that brings the nearest gap of `pad`
    /// under the ball; 0 when the pad has no gap.
    static float TurnToGap(const HelixPad& pad, const glm::vec3& ball);
    /// The same for the nearest piece tagged `tag`.
    static float TurnToPiece(const HelixPad& pad, const glm::vec3& ball, const char* tag);

protected:
    void Update() override;

private:
    void Press(float viewportX);
    void Release();
    void Drive(GameWorld& world);

    Engine::SyntheticInput* input_;
    bool pressed_ = false;
    float lastPress_ = -10;
    float pointerX_ = 0.5f;  ///< viewport
    float dragStartX_ = 0.5f;
    float dragStartYaw_ = 0;
    bool correcting_ = false;
    int tapStep_ = 0;  ///< frames into a double tap; 0 when none runs
};

}  // namespace Main::Game::Details
