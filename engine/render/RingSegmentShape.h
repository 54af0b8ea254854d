// The numbers of one slice of a thick ring around the Y axis, shared by the piece's mesh
// (`Meshes::RingSegment`) and its collider (`ConvexCollider::ringSegment_set`), so both come
// from the same data. Start with `RingSegmentShape{0.8f, 2.4f, 60, 30, 0.35f}`.
#pragma once

namespace Engine {

/// A slice of a thick ring around the Y axis, from y = -thickness/2 to +thickness/2. Angles are
/// degrees about +Y, 0 along +X, growing toward -Z.
struct RingSegmentShape {
    float innerRadius = 1.0f;
    float outerRadius = 2.0f;
    /// Where the segment starts, degrees.
    float startAngle = 0.0f;
    /// How far it runs, degrees, in (0, 360]; 360 gives a closed ring without end caps.
    float spanAngle = 30.0f;
    float thickness = 0.3f;
    /// Largest angle of one facet of the curved walls, degrees. 10 still looks round at phone
    /// sizes with half the triangles of 5; small flying shards need one facet (their span).
    float facetAngle = 5.0f;
};

}  // namespace Engine
