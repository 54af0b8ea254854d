// Procedural meshes: ring segments (the tower's pieces), spheres, boxes and quads.
// Start with `Meshes::RingSegment({...})`. Shapes are centred on the origin. Ring angles are
// degrees about +Y, 0 along +X, growing toward -Z (the way a turn about +Y goes, as for the
// physics ring hulls), so a node turned by a degrees about its up axis turns the segment by a.
#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/RingSegmentShape.h"

namespace Engine {

class Meshes {
public:
    /// std::invalid_argument naming the field when radii, span, thickness or facet angle are
    /// out of range (inner < 0, outer <= inner, span outside (0, 360], thickness <= 0,
    /// facet angle < 0.1).
    static std::shared_ptr<Mesh> RingSegment(const RingSegmentShape& shape);
    /// Most slices, and most stacks, of a sphere.
    static constexpr int kMaxSphereSubdivisions = 512;
    /// UV sphere; std::invalid_argument unless radius > 0, slices in 3 .. 512 and stacks in
    /// 2 .. 512.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int slices = 24, int stacks = 16);
    /// Box of that size; std::invalid_argument ("size") unless every side is positive.
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    /// Quad in the XY plane facing -Z (toward a camera looking along +Z), uv 0..1.
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
};

}  // namespace Engine
