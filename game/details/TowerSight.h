// What a player can read off the screen at one moment: the ball's height over the pad below and
// its vertical speed, the tower's turn, and that pad's pieces as arcs round the tower. Pilots
// decide from it; a person's pilot from one seen a reaction time ago. Start with
// `TowerSight::Look(world, now)`.
#pragma once

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace Main::Game::Details {

class GameWorld;
class HelixPad;

struct TowerSight {
    enum class Kind { Gap, Safe, Deadly };
    /// One piece: its middle, degrees about the tower axis (from +x toward -z), and half its span.
    struct Arc {
        Kind kind;
        float middle;
        float half;
    };

    float time = 0;
    float yaw = 0;           ///< the tower's turn, degrees
    float ballAngle = 0;     ///< where the ball stands round the tower, degrees
    float ballMargin = 0;    ///< half the ball's width seen as an angle at its distance, degrees
    float ballHeight = 0;    ///< from the ball's bottom down to the pad's top, units
    float ballVelocity = 0;  ///< vertical, units per second (negative down)
    bool ballFalling = false;
    bool fever = false;
    const HelixPad* pad = nullptr;  ///< the pad below; compare only, it may be gone
    std::vector<Arc> pieces;

    /// The sight of `world` now; nothing while there is no ball or no pad below it.
    static std::optional<TowerSight> Look(const GameWorld& world, float now);
    /// The same into `sight`, reusing its storage; false (and `sight` unspecified) for nothing.
    static bool Look(const GameWorld& world, float now, TowerSight& sight);

    /// The pieces of `pad` as they stand in the world now; `top`, when given, receives the
    /// height of the pieces' top.
    static std::vector<Arc> ArcsOf(const HelixPad& pad, float* top = nullptr);
    /// The same into `arcs`, which it empties first.
    static void ArcsOf(const HelixPad& pad, std::vector<Arc>& arcs, float* top = nullptr);

    /// Where `p` stands round the tower axis, degrees from +x toward -z (the way pads turn).
    static float AngleAround(const glm::vec3& p);

    /// The turn of the tower, degrees in (-180, 180], that brings the middle of the nearest
    /// piece of `kind` under the ball; nothing when the pad has none.
    std::optional<float> TurnToNearest(Kind kind) const;
    std::optional<float> TurnToGap() const { return TurnToNearest(Kind::Gap); }
    /// What the ball lands on once the tower turned `turn` more: a gap when its middle is over
    /// one, deadly when any of its width is over a deadly piece, else safe.
    Kind LandingAfter(float turn) const;
    /// Seconds until the ball's bottom reaches the pad's top under `gravity` (units/s², positive).
    float SecondsToLand(float gravity) const;
};

}  // namespace Main::Game::Details
