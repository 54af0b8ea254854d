// The OpenGL 3.3 core renderer: a forward renderer with one directional light and ambient
// light, a solid or gradient background, depth testing, back-face culling and a blended pass
// for transparent materials (far to near). Start with `GlRenderer renderer;` after a window
// made its context current (SdlWindow), then `Render(frame)` each frame. The scene is drawn
// with the samples per pixel `AntiAliasing` picks for the context's GL_RENDERER, the 2-D
// layers over it with one.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/AntiAliasing.h"
#include "engine/render/IRenderer.h"

namespace Engine {

class DrawList2D;
class GlSceneTarget;
class UiTexture;

/// No usable OpenGL 3.3 context, or a shader failed to build; the message says which.
class GlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GlRenderer final : public IRenderer {
public:
    /// Needs a current OpenGL 3.3 (or newer) core context; GlError otherwise.
    explicit GlRenderer(const AntiAliasing& antiAliasing = {});
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Render(const RenderFrame& frame) override;
    /// Reads the back buffer of the last frame (call before the window swaps).
    Image ReadPixels() override;
    int frameCount() const override { return frameCount_; }

    /// Blocks until the GPU finished every command given so far (benchmarks time whole frames).
    void WaitIdle();

    /// Clears to the background only (the benchmark's baseline frame).
    void RenderBackgroundOnly(const RenderFrame& frame);

    /// Base-instance draws where the context has them (the default); off re-points the instance
    /// attributes per batch instead, the only way on WebGL 2.
    void baseInstanceDraws_set(bool on);

    /// Surface draw calls of the last frame (items sharing a mesh go in one call).
    int drawCallCount() const { return drawCalls_; }

    /// Samples per pixel the scene is drawn with (1: none).
    int sceneSamples() const;

    /// Meshes and textures held on the GPU (unused ones are released after a while).
    std::size_t cachedMeshCount() const { return meshes_.size(); }

private:
    struct GpuMesh;
    struct GpuTexture;
    /// What the surface shader reads per instance.
    struct GpuInstance {
        glm::mat4 model;
        glm::mat3 normalMatrix;
        glm::vec4 color;
    };
    struct Programs;

    /// Points attributes 4 .. 11 of the bound vertex array at `buffer` from byte `offset`, one
    /// GpuInstance per instance.
    static void BindInstanceAttributes(unsigned buffer, std::size_t offset = 0);
    void DrawBackground(const RenderFrame& frame);
    void DrawItems(const RenderFrame& frame);
    void DrawOverlay(const DrawList2D& list);
    const GpuMesh& Upload(const Mesh& mesh);
    unsigned Upload(const Texture& texture);
    unsigned Upload(const UiTexture& texture);
    /// Binds the GPU texture kept under `key` (made on first use) and marks it used this frame;
    /// when it is new or not yet at `version`, `store()` sends its pixels. Answers its GL name.
    template <class Store>
    unsigned UploadTexture(std::uint64_t key, std::uint32_t version, Store store);
    void EvictUnused();

    std::unique_ptr<Programs> programs_;
    std::unique_ptr<GlSceneTarget> sceneTarget_;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    unsigned emptyVertexArray_ = 0;
    unsigned instanceBuffer_ = 0;  // placements and colours of this frame's items, in draw order
    bool baseInstance_ = false;    // batches start at their place in it without re-pointing attributes
    std::vector<GpuInstance> instances_;
    unsigned overlayArray_ = 0;
    unsigned overlayVertices_ = 0;
    unsigned overlayIndices_ = 0;
    unsigned whiteTexture_ = 0;
    int width_ = 0;
    int height_ = 0;
    int frameCount_ = 0;
    int drawCalls_ = 0;
};

}  // namespace Engine
