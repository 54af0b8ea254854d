#include "engine/render/Mesh.h"

#include <atomic>
#include <stdexcept>
#include <string>

namespace Engine {

std::uint64_t Mesh::NextId() {
    // Atomic, so meshes made on different threads get different ids; counting starts at 1.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

Mesh::Mesh() : id_(NextId()) {}

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) : id_(NextId()) {
    Set(std::move(vertices), std::move(indices));
}

Mesh::Mesh(const Mesh& other)
    : vertices_(other.vertices_), indices_(other.indices_), bounds_(other.bounds_), id_(NextId()) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        vertices_ = other.vertices_;
        indices_ = other.indices_;
        bounds_ = other.bounds_;
        // The id stays with this object, so the higher version is what reveals the new contents.
        ++version_;
    }
    return *this;
}

void Mesh::Set(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) { Swap(vertices, indices); }

void Mesh::Swap(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) {
    if (indices.size() % 3 != 0) {
        throw std::invalid_argument("indices: count " + std::to_string(indices.size()) +
                                    " is not a multiple of 3");
    }
    for (std::uint32_t index : indices) {
        if (index >= vertices.size()) {
            throw std::invalid_argument("indices: index " + std::to_string(index) + " of " +
                                        std::to_string(vertices.size()) + " vertices");
        }
    }
    vertices_.swap(vertices);
    indices_.swap(indices);
    Adopted();
}

void Mesh::Adopted() {
    bounds_ = Bounds{};
    if (!vertices_.empty()) {
        bounds_.min = bounds_.max = vertices_.front().position;
        for (const Vertex& vertex : vertices_) {
            bounds_.min = glm::min(bounds_.min, vertex.position);
            bounds_.max = glm::max(bounds_.max, vertex.position);
        }
    }
    ++version_;
}

void Mesh::Clear() {
    vertices_.clear();
    indices_.clear();
    bounds_ = Bounds{};
    ++version_;
}

}  // namespace Engine
