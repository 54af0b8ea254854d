// A player of the game's own, for the demo, tests, benchmarks and difficulty measurements: it
// reads what the screen shows of the ball and the pad below (`TowerSight`) and plays only
// through a synthetic pointer, as a finger would: a touch starts the level, drags bring a gap of
// the pad below under the ball (or, when the gap cannot come before the ball lands, a safe
// piece), and a double tap starts fever once the gauge is charged. Its `limits` make it the
// machine or a person: it then acts on a sight a reaction time old, drags no faster than a hand
// and stops off its targets by a spread. Start with `AddComponent<Autopilot>(synthetic)` on an
// object that survives scene loads.
#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Behaviour.h"
#include "engine/input/SyntheticInput.h"
#include "game/details/PilotLimits.h"
#include "game/details/SightQueue.h"
#include "game/details/TowerSight.h"

namespace Main::Game::Details {

class GameWorld;
class HelixPad;

class Autopilot final : public Engine::Behaviour {
public:
    explicit Autopilot(Engine::SyntheticInput& input, PilotLimits limits = PilotLimits::Machine(),
                       std::uint64_t aimSeed = 1)
        : limits(limits), input_(&input), aim_(aimSeed) {}
    Autopilot(const Autopilot& other) = default;

    /// How late, how fast and how exactly it plays.
    PilotLimits limits;
    /// Whether it double-taps for fever when the gauge is charged.
    bool useFever = true;
    /// Steers a deadly piece under the ball instead of a gap: a run lost on purpose (the
    /// pictures of the result screen).
    bool seekDeath = false;

    /// The turn of the tower, degrees in (-180, 180], that brings the nearest gap of `pad`
    /// under the ball; 0 when the pad has no gap.
    static float TurnToGap(const HelixPad& pad, const glm::vec3& ball);
    /// The turn, degrees, to aim for from `sight` when the tower may turn at most `reach` more
    /// before the ball lands, having turned `from` since the sight: the nearest gap when it can
    /// come in time, else the landing spot on a safe piece nearest to it that can.
    static float ChooseTurn(const TowerSight& sight, float from, float reach);

protected:
    void Update() override;

private:
    void Press(float viewportX);
    void Release();
    void Drive(const GameWorld& world);
    /// The newest sight at least a reaction time old.
    const TowerSight* Seen(float now) const;
    /// The spread of the hand on the gaps of the pad in `sight`.
    float AimErrorFor(const TowerSight& sight);

    Engine::SyntheticInput* input_;
    std::mt19937_64 aim_;
    SightQueue sights_;
    bool pressed_ = false;
    float lastPress_ = -10;
    float pointerX_ = 0.5f;  ///< viewport
    float dragStartX_ = 0.5f;
    float dragStartYaw_ = 0;
    int tapStep_ = 0;  ///< frames into a double tap; 0 when none runs
    const HelixPad* aimedPad_ = nullptr;
    float aimError_ = 0;
};

}  // namespace Main::Game::Details
