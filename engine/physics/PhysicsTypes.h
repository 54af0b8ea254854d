// Value types shared by the physics interfaces: poses, body kinds, force modes, query filters.
// Start with `Pose` and `ShapeDesc`; the worlds themselves are in IPhysicsWorld.h.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <variant>
#include <vector>

namespace Engine {

/// A position and rotation in world or parent space.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// How a body moves: not at all, where its owner puts it, or by the simulation.
enum class BodyType { Static, Kinematic, Dynamic };

/// `Force` is spread over one step (scaled by the step time); `Impulse` changes velocity at once.
enum class ForceMode { Force, Impulse };

/// The frame a force or impulse is given in.
enum class ForceSpace { World, Local };

/// Whether a query reports trigger volumes: as the world's global setting says, never, or always.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

/// Bit mask of layers; bit i selects layer i.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;

struct SphereShape {
    float radius = 0.5f;
};

struct BoxShape {
    glm::vec3 halfExtents{0.5f};
};

/// The convex hull of the points (in the collider's frame).
struct ConvexHullShape {
    std::vector<glm::vec3> points;
};

using ShapeDesc = std::variant<SphereShape, BoxShape, ConvexHullShape>;

}  // namespace Engine
