/*
 * Collects triangles in shared vertex and index arrays, cut into commands. AddRect goes through
 * AddQuad, which gets a command and a base vertex from AppendCommand before it pushes its own
 * data. Append joins two lists by shifting the second one's indices and offsets.
 */
#include "engine/ui/DrawList2D.h"

#include <algorithm>

namespace Engine {

std::uint32_t DrawList2D::PackColor(const glm::vec4& rgba) {
    auto channel = [](float v) {
        // Adding 0.5 rounds to the nearest step instead of cutting off: a channel of 0.5 gives
        // 128, not 127.
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return channel(rgba.r) | (channel(rgba.g) << 8) | (channel(rgba.b) << 16) | (channel(rgba.a) << 24);
}

std::uint32_t DrawList2D::AppendCommand(const UiTexture* texture, std::uint32_t count) {
    // Only the last command can grow, which keeps the draw order. The count is added before the
    // indices exist, so the caller must push exactly that many before the next command starts, or
    // later offsets point at the wrong indices.
    if (commands_.empty() || commands_.back().texture != texture || commands_.back().clipRect != clip_) {
        commands_.push_back({texture, clip_, static_cast<std::uint32_t>(indices_.size()), 0});
    }
    commands_.back().indexCount += count;
    return static_cast<std::uint32_t>(vertices_.size());
}

void DrawList2D::AddQuad(const UiTexture* texture, const glm::vec2 (&corners)[4], const glm::vec2& uvMin,
                         const glm::vec2& uvMax, std::uint32_t color) {
    const std::uint32_t base = AppendCommand(texture, 6);
    vertices_.push_back({corners[0], uvMin, color});
    vertices_.push_back({corners[1], {uvMax.x, uvMin.y}, color});
    vertices_.push_back({corners[2], uvMax, color});
    vertices_.push_back({corners[3], {uvMin.x, uvMax.y}, color});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        indices_.push_back(base + i);
    }
}

void DrawList2D::AddRect(const UiTexture* texture, const glm::vec2& min, const glm::vec2& max,
                         const glm::vec2& uvMin, const glm::vec2& uvMax, std::uint32_t color) {
    const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    AddQuad(texture, corners, uvMin, uvMax, color);
}

void DrawList2D::Append(const DrawList2D& other) {
    const auto baseVertex = static_cast<std::uint32_t>(vertices_.size());
    const auto baseIndex = static_cast<std::uint32_t>(indices_.size());
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    // Indices count from the start of their own list: with 4 vertices already here, the other
    // list's index 2 becomes 6.
    for (std::uint32_t index : other.indices_) {
        indices_.push_back(baseVertex + index);
    }
    for (DrawCommand2D command : other.commands_) {
        command.indexOffset += baseIndex;
        commands_.push_back(command);
    }
}

void DrawList2D::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    // The clip is state too: left as it was, it would carry over to the commands added next.
    clip_ = {-1e9f, -1e9f, 1e9f, 1e9f};
}

}  // namespace Engine
