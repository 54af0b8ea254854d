// Triangles on the CPU side: vertices (position, normal, texture coordinate, colour) and indices.
// Start with the shapes of `Meshes` (engine/render/Meshes.h) or `Set` your own. A renderer
// backend uploads a mesh once and again only when its `version` changed.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    /// Multiplied with the material colour.
    glm::vec4 color{1.0f};
};

/// Axis-aligned box in the mesh's own space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

class Mesh {
public:
    Mesh();
    /// std::invalid_argument ("indices") when the index count is not a multiple of three or an
    /// index names no vertex.
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    /// A copy is a new mesh with its own id.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    /// Three per triangle; front faces wind counter-clockwise about their normal.
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    /// Replaces the contents; same checks as the constructor.
    void Set(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    /// The same, swapping: the caller gets the previous contents back, to fill again next time
    /// without allocating (a mesh rebuilt every frame).
    void Swap(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices);
    void Clear();

    /// Unique per mesh object, for backend caches.
    std::uint64_t id() const { return id_; }
    /// Grows with every change.
    std::uint32_t version() const { return version_; }
    const Bounds& bounds() const { return bounds_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

private:
    static std::uint64_t NextId();

    void Adopted();  // bounds and version of new contents

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::uint64_t id_;
    std::uint32_t version_ = 0;
};

}  // namespace Engine
