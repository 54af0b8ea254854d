/*
 * Generates ring segments, spheres, boxes and quads, each centred on the origin and built in the
 * same way. A shape checks its measures, adds vertices to a Builder, joins them by index and gives
 * a direction each face should look. The Builder fixes the winding from that direction, so corners
 * need only go round the face, either way. Faces that meet at an edge have their own vertices
 * there, because each needs its own normal.
 */
#include "engine/render/Meshes.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

// Collects vertices and triangles, winding each triangle counter-clockwise about the normal
// it was meant to face, so no shape has to get its index order right by hand.
class Builder {
public:
    std::uint32_t Add(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
        vertices_.push_back(Vertex{position, normal, uv, glm::vec4(1.0f)});
        return static_cast<std::uint32_t>(vertices_.size() - 1);
    }
    // `facing` is used just for its sign against the computed normal, so it need not be exact or
    // of unit length.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& facing) {
        const glm::vec3 pa = vertices_[a].position;
        const glm::vec3 n = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
        // The cross product is twice the area long, so this drops triangles under about 5e-7
        // square units; their vertices stay in the mesh.
        if (glm::dot(n, n) < 1e-12f) {
            return;  // no area: where a ring without a hole meets its axis
        }
        if (glm::dot(n, facing) < 0.0f) {
            std::swap(b, c);
        }
        indices_.insert(indices_.end(), {a, b, c});
    }
    // The corners must go round the outline, as the quad is split along the diagonal from a to c.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, const glm::vec3& facing) {
        Triangle(a, b, c, facing);
        Triangle(a, c, d, facing);
    }
    // Moves the data out, so a Builder is good for one mesh.
    std::shared_ptr<Mesh> Build() { return std::make_shared<Mesh>(std::move(vertices_), std::move(indices_)); }

private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

// Unit direction in the ground plane: 0 degrees is +X and 90 is -Z, so angles grow
// counter-clockwise seen from above.
glm::vec3 Radial(float degrees) {
    const float radians = glm::radians(degrees);
    return {std::cos(radians), 0.0f, -std::sin(radians)};
}

}  // namespace

std::shared_ptr<Mesh> Meshes::RingSegment(const RingSegmentShape& shape) {
    if (!(shape.innerRadius >= 0.0f)) {
        throw std::invalid_argument("innerRadius");
    }
    if (!(shape.outerRadius > shape.innerRadius)) {
        throw std::invalid_argument("outerRadius");
    }
    if (!(shape.spanAngle > 0.0f && shape.spanAngle <= 360.0f)) {
        throw std::invalid_argument("spanAngle");
    }
    if (!(shape.thickness > 0.0f)) {
        throw std::invalid_argument("thickness");
    }
    // At least a tenth of a degree: 3,600 facets for a closed ring, already far finer than seen.
    if (!(shape.facetAngle >= 0.1f)) {
        throw std::invalid_argument("facetAngle");
    }
    // Rounds up so that no facet is wider than asked: 95 degrees at 10 gives 10 facets of 9.5. The
    // minimum of 1 covers an infinite facet angle, which passes the check above.
    const int facets = std::max(1, static_cast<int>(std::ceil(shape.spanAngle / shape.facetAngle)));
    const float top = shape.thickness * 0.5f;
    const float bottom = -top;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    Builder builder;

    for (int i = 0; i < facets; ++i) {
        // Taken from the index rather than summed up, so rounding does not build up and one
        // facet's end is the next one's start.
        const float a0 = shape.startAngle + shape.spanAngle * i / facets;
        const float a1 = shape.startAngle + shape.spanAngle * (i + 1) / facets;
        const glm::vec3 r0 = Radial(a0);
        const glm::vec3 r1 = Radial(a1);
        const float u0 = static_cast<float>(i) / facets;
        const float u1 = static_cast<float>(i + 1) / facets;
        const glm::vec3 mid = Radial((a0 + a1) * 0.5f);
        // Top and bottom faces.
        for (const float y : {top, bottom}) {
            const glm::vec3 n = y > 0.0f ? up : -up;
            // The Add calls may run in any order, since each corner is passed by the index it got.
            // With an inner radius of 0 the first and last corners coincide, and Triangle drops
            // the second half.
            builder.Quad(builder.Add(r0 * shape.innerRadius + up * y, n, {u0, 0.0f}),
                         builder.Add(r0 * shape.outerRadius + up * y, n, {u0, 1.0f}),
                         builder.Add(r1 * shape.outerRadius + up * y, n, {u1, 1.0f}),
                         builder.Add(r1 * shape.innerRadius + up * y, n, {u1, 0.0f}), n);
        }
        // Outer wall, smooth normals along the curve.
        builder.Quad(builder.Add(r0 * shape.outerRadius + up * bottom, r0, {u0, 0.0f}),
                     builder.Add(r1 * shape.outerRadius + up * bottom, r1, {u1, 0.0f}),
                     builder.Add(r1 * shape.outerRadius + up * top, r1, {u1, 1.0f}),
                     builder.Add(r0 * shape.outerRadius + up * top, r0, {u0, 1.0f}), mid);
        // Inner wall, facing the axis; a ring with no hole has none.
        if (shape.innerRadius > 0.0f) {
            builder.Quad(builder.Add(r0 * shape.innerRadius + up * bottom, -r0, {u0, 0.0f}),
                         builder.Add(r1 * shape.innerRadius + up * bottom, -r1, {u1, 0.0f}),
                         builder.Add(r1 * shape.innerRadius + up * top, -r1, {u1, 1.0f}),
                         builder.Add(r0 * shape.innerRadius + up * top, -r0, {u0, 1.0f}), -mid);
        }
    }
    // End caps where the segment is open.
    if (shape.spanAngle < 360.0f) {
        const float ends[2] = {shape.startAngle, shape.startAngle + shape.spanAngle};
        for (int e = 0; e < 2; ++e) {
            const glm::vec3 r = Radial(ends[e]);
            // The cap faces away from the segment: backward at the start, forward at the end.
            const glm::vec3 tangent = Radial(ends[e] + 90.0f);
            // A segment starting at 0 degrees runs towards -Z, so its first cap faces +Z.
            const glm::vec3 n = e == 0 ? -tangent : tangent;
            builder.Quad(builder.Add(r * shape.innerRadius + up * bottom, n, {0.0f, 0.0f}),
                         builder.Add(r * shape.outerRadius + up * bottom, n, {1.0f, 0.0f}),
                         builder.Add(r * shape.outerRadius + up * top, n, {1.0f, 1.0f}),
                         builder.Add(r * shape.innerRadius + up * top, n, {0.0f, 1.0f}), n);
        }
    }
    return builder.Build();
}

std::shared_ptr<Mesh> Meshes::Sphere(float radius, int slices, int stacks) {
    if (!(radius > 0.0f)) {
        throw std::invalid_argument("radius");
    }
    // The upper bounds keep a mistyped template from asking for billions of vertices.
    if (slices < 3 || slices > kMaxSphereSubdivisions) {
        throw std::invalid_argument("slices");
    }
    if (stacks < 2 || stacks > kMaxSphereSubdivisions) {
        throw std::invalid_argument("stacks");
    }
    Builder builder;
    const float pi = glm::pi<float>();
    // Both loops include their end value. The last column repeats the first one's positions with u
    // = 1 instead of 0, so a texture closes without running backwards across the final slice.
    for (int stack = 0; stack <= stacks; ++stack) {
        const float v = static_cast<float>(stack) / stacks;
        const float polar = v * pi;
        for (int slice = 0; slice <= slices; ++slice) {
            const float u = static_cast<float>(slice) / slices;
            const float azimuth = u * 2.0f * pi;
            // Polar 0 is the top pole, +Y; azimuth 0 points to +Z and a quarter turn to +X.
            const glm::vec3 n(std::sin(polar) * std::sin(azimuth), std::cos(polar),
                              std::sin(polar) * std::cos(azimuth));
            builder.Add(n * radius, n, {u, 1.0f - v});
        }
    }
    const int row = slices + 1;
    for (int stack = 0; stack < stacks; ++stack) {
        for (int slice = 0; slice < slices; ++slice) {
            // Corners of one grid cell: a and b on the upper row, d and c below them. With 4
            // slices a row has 5 vertices, so stack 1, slice 2 gives a = 7, b = 8, c = 13, d = 12.
            const auto a = static_cast<std::uint32_t>(stack * row + slice);
            const auto b = a + 1;
            const auto c = a + row + 1;
            const auto d = a + row;
            // The outward direction at the middle of the cell, half a step in from its edges.
            const float polar = (stack + 0.5f) / stacks * pi;
            const float azimuth = (slice + 0.5f) / slices * 2.0f * pi;
            const glm::vec3 facing(std::sin(polar) * std::sin(azimuth), std::cos(polar),
                                   std::sin(polar) * std::cos(azimuth));
            // In the top stack a and b are both the pole, so this half has no area.
            if (stack != 0) {
                builder.Triangle(a, b, c, facing);
            }
            // In the bottom stack c and d meet at the pole. Skipping by index avoids relying on
            // the area test, as the float sine of pi is not exactly zero.
            if (stack != stacks - 1) {
                builder.Triangle(a, c, d, facing);
            }
        }
    }
    return builder.Build();
}

std::shared_ptr<Mesh> Meshes::Box(const glm::vec3& size) {
    if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) {
        throw std::invalid_argument("size");
    }
    const glm::vec3 h = size * 0.5f;
    Builder builder;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {1.0f, -1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f);
            glm::vec3 v(0.0f);
            // The two other axes span the face: for Y (axis 1) u runs along Z and v along X.
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            // Multiplying by the half size leaves one component: for size (2, 4, 6) the +Y face is
            // centred at (0, 2, 0), with du (0, 0, 3) and dv (1, 0, 0).
            const glm::vec3 centre = n * h;
            const glm::vec3 du = u * h;
            const glm::vec3 dv = v * h;
            builder.Quad(builder.Add(centre - du - dv, n, {0.0f, 0.0f}),
                         builder.Add(centre + du - dv, n, {1.0f, 0.0f}),
                         builder.Add(centre + du + dv, n, {1.0f, 1.0f}),
                         builder.Add(centre - du + dv, n, {0.0f, 1.0f}), n);
        }
    }
    return builder.Build();
}

std::shared_ptr<Mesh> Meshes::Quad(float width, float height) {
    if (!(width > 0.0f)) {
        throw std::invalid_argument("width");
    }
    if (!(height > 0.0f)) {
        throw std::invalid_argument("height");
    }
    // The quad lies in the XY plane and faces -Z. The corners below go counter-clockwise seen from
    // +Z, so Triangle swaps two indices in each half.
    const glm::vec3 n(0.0f, 0.0f, -1.0f);
    const float w = width * 0.5f;
    const float h = height * 0.5f;
    Builder builder;
    builder.Quad(builder.Add({-w, -h, 0.0f}, n, {0.0f, 0.0f}), builder.Add({w, -h, 0.0f}, n, {1.0f, 0.0f}),
                 builder.Add({w, h, 0.0f}, n, {1.0f, 1.0f}), builder.Add({-w, h, 0.0f}, n, {0.0f, 1.0f}), n);
    return builder.Build();
}

}  // namespace Engine
