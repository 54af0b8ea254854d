// The 2D draw list: textured, coloured triangles in screen pixels (origin top left, y down),
// cut into commands that each name a texture and a clip rectangle. Screens, text and the
// debug GUI all produce one; a renderer backend draws it over the 3D frame.
// Start with `AddQuad`, or `AppendCommand` + `vertices`/`indices` when copying a mesh in.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

class UiTexture;

struct Vertex2D {
    glm::vec2 position{0.0f};  ///< pixels, origin top left
    glm::vec2 uv{0.0f};
    std::uint32_t color = 0xFFFFFFFF;  ///< RGBA8, red in the lowest byte
};

/// A run of triangles with one texture (none: plain colour) and one clip rectangle.
struct DrawCommand2D {
    const UiTexture* texture = nullptr;
    glm::vec4 clipRect{0.0f};  ///< left, top, right, bottom in pixels
    std::uint32_t indexOffset = 0;
    std::uint32_t indexCount = 0;
};

class DrawList2D {
public:
    /// Packs a colour of 0..1 floats into RGBA8 (channels clamped).
    static std::uint32_t PackColor(const glm::vec4& rgba);

    /// The clip rectangle of commands added from now on; starts as "no clipping".
    void clipRect_set(const glm::vec4& rect) { clip_ = rect; }
    const glm::vec4& clipRect() const { return clip_; }

    /// A quad from four corners (clockwise from top left) with their uvs, one colour.
    void AddQuad(const UiTexture* texture, const glm::vec2 (&corners)[4], const glm::vec2& uvMin,
                 const glm::vec2& uvMax, std::uint32_t color);
    /// An axis-aligned rectangle.
    void AddRect(const UiTexture* texture, const glm::vec2& min, const glm::vec2& max,
                 const glm::vec2& uvMin, const glm::vec2& uvMax, std::uint32_t color);
    /// Starts (or continues) a command for `texture` and the current clip, for `count` more
    /// indices the caller appends, based at `baseVertex` (returned) in `vertices()`.
    std::uint32_t AppendCommand(const UiTexture* texture, std::uint32_t count);

    std::vector<Vertex2D>& vertices() { return vertices_; }
    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    std::vector<std::uint32_t>& indices() { return indices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand2D>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }

    /// Appends everything of `other` after what this list holds.
    void Append(const DrawList2D& other);
    void Clear();

private:
    std::vector<Vertex2D> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand2D> commands_;
    glm::vec4 clip_{-1e9f, -1e9f, 1e9f, 1e9f};
};

}  // namespace Engine
