#include "game/details/TowerSight.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/BhvTags.h"
#include "game/details/Ball.h"
#include "game/details/GameWorld.h"
#include "game/details/HelixPad.h"
#include "game/details/HelixPoll.h"
#include "game/details/Rules.h"

namespace Main::Game::Details {

namespace {

float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }

// A piece as an arc round the tower, from its collider hull in the world; the top of the hull
// raises `top`.
std::optional<TowerSight::Arc> ArcOf(const Engine::GameObject& piece, float& top) {
    TowerSight::Kind kind;
    if (piece.CompareTag(BhvTags::PassZone)) {
        kind = TowerSight::Kind::Gap;
    } else if (piece.CompareTag(BhvTags::DeathPiece)) {
        kind = TowerSight::Kind::Deadly;
    } else if (piece.CompareTag(BhvTags::SafePiece)) {
        kind = TowerSight::Kind::Safe;
    } else {
        return std::nullopt;
    }
    const auto* hull = piece.GetComponent<Engine::ConvexCollider>();
    if (hull == nullptr || hull->points().empty()) return std::nullopt;
    glm::vec3 sum(0.0f);
    for (const glm::vec3& p : hull->points()) sum += p;
    const float middle = TowerSight::AngleAround(piece.transform().TransformPoint(sum / static_cast<float>(hull->points().size())));
    float low = 0;
    float high = 0;
    for (const glm::vec3& local : hull->points()) {
        const glm::vec3 p = piece.transform().TransformPoint(local);
        if (kind != TowerSight::Kind::Gap) top = std::max(top, p.y);
        const float off = Wrap(TowerSight::AngleAround(p) - middle);
        low = std::min(low, off);
        high = std::max(high, off);
    }
    // A hull is symmetric about its middle; the larger side guards against rounding.
    return TowerSight::Arc{kind, middle, std::max(-low, high)};
}

}  // namespace

std::optional<TowerSight> TowerSight::Look(const GameWorld& world, float now) {
    TowerSight sight;
    if (!Look(world, now, sight)) return std::nullopt;
    return sight;
}

bool TowerSight::Look(const GameWorld& world, float now, TowerSight& sight) {
    const Ball* ball = world.ball();
    if (ball == nullptr || !world.helixPoll() || world.helixPoll()->holder() == nullptr) return false;
    const auto& pads = world.helixPoll()->pads();
    const HelixPad* next = pads.empty() ? nullptr : pads.front().get();
    if (next == nullptr) return false;
    sight.time = now;
    sight.yaw = RotatingPoll::YawOf(*world.helixPoll()->holder());
    const glm::vec3 at = ball->position();
    sight.ballAngle = AngleAround(at);
    float radius = 0.45f;
    if (const auto* sphere = dynamic_cast<const Engine::SphereCollider*>(ball->collider)) radius = sphere->radius();
    const float distance = std::max(0.5f, std::hypot(at.x, at.z));
    sight.ballMargin = glm::degrees(std::asin(std::min(1.0f, radius / distance)));
    sight.ballVelocity = ball->rigidbody->velocity().y;
    sight.ballFalling = ball->isFalling;
    sight.fever = ball->isFeverMode;
    sight.pad = next;
    float top = 0;
    ArcsOf(*next, sight.pieces, &top);
    sight.ballHeight = at.y - radius - top;
    return true;
}

std::vector<TowerSight::Arc> TowerSight::ArcsOf(const HelixPad& pad, float* top) {
    std::vector<Arc> arcs;
    ArcsOf(pad, arcs, top);
    return arcs;
}

void TowerSight::ArcsOf(const HelixPad& pad, std::vector<Arc>& arcs, float* top) {
    arcs.clear();
    float highest = -std::numeric_limits<float>::infinity();
    for (const auto& piece : pad.pieces) {
        if (!piece) continue;
        if (auto arc = ArcOf(*piece, highest)) arcs.push_back(*arc);
    }
    if (top != nullptr) *top = std::isfinite(highest) ? highest : pad.transform().position().y;
}

float TowerSight::AngleAround(const glm::vec3& p) { return glm::degrees(std::atan2(-p.z, p.x)); }

std::optional<float> TowerSight::TurnToNearest(Kind kind) const {
    std::optional<float> best;
    for (const Arc& arc : pieces) {
        if (arc.kind != kind) continue;
        const float turn = Wrap(ballAngle - arc.middle);
        if (!best || std::abs(turn) < std::abs(*best)) best = turn;
    }
    return best;
}

TowerSight::Kind TowerSight::LandingAfter(float turn) const {
    // The tower turning by `turn` carries every piece by `turn`; the ball stays where it is.
    bool overGap = false;
    bool overDeadly = false;
    for (const Arc& arc : pieces) {
        const float off = std::abs(Wrap(ballAngle - arc.middle - turn));
        if (arc.kind == Kind::Gap && off <= arc.half) overGap = true;
        if (arc.kind == Kind::Deadly && off <= arc.half + ballMargin) overDeadly = true;
    }
    if (overGap) return Kind::Gap;
    return overDeadly ? Kind::Deadly : Kind::Safe;
}

float TowerSight::SecondsToLand(float gravity) const {
    // ballHeight = v t - g t² / 2 solved for the later root; a ball already at the pad lands now.
    if (ballHeight <= 0) return 0;
    const float v = -ballVelocity;  // downward speed
    const float root = std::sqrt(v * v + 2 * gravity * ballHeight);
    return gravity > 0 ? (root - v) / gravity : ballHeight / std::max(v, 1e-3f);
}

}  // namespace Main::Game::Details
