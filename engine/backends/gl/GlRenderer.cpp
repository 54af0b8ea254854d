#include "engine/backends/gl/GlRenderer.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backends/gl/GlApi.h"
#include "engine/backends/gl/GlSceneTarget.h"
#include "engine/log/Log.h"
#include "engine/ui/DrawList2D.h"
#include "engine/ui/UiTexture.h"

namespace Engine {

// Index
//   [SECTION] Shaders
//   [SECTION] GPU resources
//   [SECTION] Frame

// [SECTION] Shaders

namespace {

// Lit per vertex: the facets are flat or gently curved, so the light hardly changes across a
// triangle and the rasteriser is spared a normalize and a dot product per sample. Both sides are
// lit here; the fragment stage picks the side it sees (double-sided materials). Every draw is
// instanced: runs of one mesh with one kind of material go in one call.
constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
// Per instance: placement, its normal matrix and the material colour.
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormalMatrix;
layout(location = 11) in vec4 iColor;
uniform mat4 uViewProjection;
uniform bool uLit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec2 vUv;
out vec4 vFront;
out vec4 vBack;
void main() {
    vec4 base = iColor * aColor;
    vFront = base;
    vBack = base;
    if (uLit) {
        vec3 n = normalize(iNormalMatrix * aNormal);
        float diffuse = dot(n, uToLight);
        vFront.rgb *= uAmbient + uLightColor * max(diffuse, 0.0);
        vBack.rgb *= uAmbient + uLightColor * max(-diffuse, 0.0);
    }
    vUv = aUv;
    gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0);
}
)";

// Built twice: with TEXTURED for textured materials, without for the rest (no texture fetch).
constexpr const char* kSurfaceFragment = R"(
in vec2 vUv;
in vec4 vFront;
in vec4 vBack;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = gl_FrontFacing ? vFront : vBack;
#ifdef TEXTURED
    fragColor *= texture(uTexture, vUv);
#endif
}
)";

// A triangle that covers the screen, made from the vertex index alone.
constexpr const char* kBackgroundVertex = R"(
out float vHeight;
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vHeight = corner.y;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kBackgroundFragment = R"(
in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() { fragColor = mix(uBottom, uTop, clamp(vHeight, 0.0, 1.0)); }
)";

// Screen-space layers: pixels from the top left, colours packed in bytes.
constexpr const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Deletes `object` and throws GlError(`failure` + its info log) when its `status` is not set;
// the three functions are the shader or the program ones.
template <class GetParameter, class GetInfoLog, class Delete>
void CheckBuilt(GLuint object, GLenum status, GetParameter getParameter, GetInfoLog getInfoLog,
                Delete remove, const char* failure) {
    GLint ok = 0;
    getParameter(object, status, &ok);
    if (ok == 0) {
        char log[1024] = {};
        getInfoLog(object, sizeof log, nullptr, log);
        remove(object);
        throw GlError(std::string(failure) + log);
    }
}

// The target's version line, then `defines`, go before `source`.
GLuint Compile(GLenum kind, const char* defines, const char* source) {
    GLuint shader = glCreateShader(kind);
    const char* parts[3] = {GlApi::kShaderPrelude, defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    CheckBuilt(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader,
               "shader does not compile: ");
    return shader;
}

GLuint Link(const char* vertexSource, const char* fragmentSource, const char* defines = "") {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, defines, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, defines, fragmentSource);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    CheckBuilt(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram,
               "shader program does not link: ");
    return program;
}

// Sends `width` x `height` RGBA pixels, rows packed tight, to the bound 2D texture, sampled
// with `filter` and clamped at the edges.
void StoreRgba(int width, int height, const void* pixels, GLint filter) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Makes a vertex array with a vertex and an index buffer and leaves all three bound, ready for
// the attribute layout.
void MakeVertexArray(GLuint& array, GLuint& vertices, GLuint& indices) {
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
}

// Draw items that may share one instanced call: the same mesh and the same material apart from
// its colour.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
    const Material& m = *a.material;
    const Material& n = *b.material;
    return a.mesh == b.mesh && m.texture() == n.texture() && m.shading() == n.shading() && m.blend() == n.blend() &&
           m.doubleSided() == n.doubleSided();
}

// Frames an unused mesh or texture stays on the GPU before it is released.
constexpr int kEvictAfterFrames = 120;

}  // namespace

// One build of the surface shader and where its uniforms are.
struct SurfaceProgram {
    GLuint program = 0;
    GLint viewProjection = -1, lit = -1;
    GLint toLight = -1, lightColor = -1, ambient = -1, texture = -1;

    explicit SurfaceProgram(const char* defines) {
        program = Link(kSurfaceVertex, kSurfaceFragment, defines);
        viewProjection = glGetUniformLocation(program, "uViewProjection");
        lit = glGetUniformLocation(program, "uLit");
        toLight = glGetUniformLocation(program, "uToLight");
        lightColor = glGetUniformLocation(program, "uLightColor");
        ambient = glGetUniformLocation(program, "uAmbient");
        texture = glGetUniformLocation(program, "uTexture");
    }
};

struct GlRenderer::Programs {
    SurfaceProgram plain{""};
    SurfaceProgram textured{"#define TEXTURED\n"};
    GLuint background = 0;
    GLint top = -1, bottom = -1;
    GLuint overlay = 0;
    GLint screen = -1, overlayTexture = -1;

    Programs() {
        background = Link(kBackgroundVertex, kBackgroundFragment);
        top = glGetUniformLocation(background, "uTop");
        bottom = glGetUniformLocation(background, "uBottom");
        overlay = Link(kOverlayVertex, kOverlayFragment);
        screen = glGetUniformLocation(overlay, "uScreen");
        overlayTexture = glGetUniformLocation(overlay, "uTexture");
    }
    ~Programs() {
        glDeleteProgram(plain.program);
        glDeleteProgram(textured.program);
        glDeleteProgram(background);
        glDeleteProgram(overlay);
    }
};

// [SECTION] GPU resources

struct GlRenderer::GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    std::uint32_t version = 0;
    int lastUsedFrame = 0;

    /// Deletes the vertex array and both buffers.
    void Release() const {
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
    }
};

struct GlRenderer::GpuTexture {
    GLuint name = 0;
    std::uint32_t version = 0;
    int lastUsedFrame = 0;

    void Release() const { glDeleteTextures(1, &name); }
};

GlRenderer::GlRenderer(const AntiAliasing& antiAliasing) {
    if (glGetString(GL_VERSION) == nullptr) {
        throw GlError("no current OpenGL context (open a window first)");
    }
    const int version = GlApi::ContextVersion();
    if (version < GlApi::kLeastVersion) {
        throw GlError(std::string(GlApi::kContextName) + " is needed, the context offers " +
                      std::to_string(version / 10) + "." + std::to_string(version % 10));
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string rendererName = renderer != nullptr ? renderer : "";
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    sceneTarget_ = std::make_unique<GlSceneTarget>(antiAliasing.SamplesFor(rendererName, maxSamples));
    Log::Info("GlRenderer", "{0}: anti-aliasing {1}, the scene at {2} sample(s) per pixel", rendererName,
              antiAliasing.name(), sceneTarget_->samples());
    programs_ = std::make_unique<Programs>();
    glGenVertexArrays(1, &emptyVertexArray_);
    glGenBuffers(1, &instanceBuffer_);
    baseInstance_ = GlApi::HasBaseInstance();
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    MakeVertexArray(overlayArray_, overlayVertices_, overlayIndices_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
    for (auto& [id, mesh] : meshes_) {
        mesh.Release();
    }
    for (auto& [id, texture] : textures_) {
        texture.Release();
    }
    glDeleteTextures(1, &whiteTexture_);
    glDeleteVertexArrays(1, &emptyVertexArray_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &overlayArray_);
    glDeleteBuffers(1, &overlayVertices_);
    glDeleteBuffers(1, &overlayIndices_);
}

void GlRenderer::BindInstanceAttributes(unsigned buffer, std::size_t offset) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = static_cast<GLsizei>(sizeof(GpuInstance));
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(4 + column);
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset + offsetof(GpuInstance, model) + column * sizeof(glm::vec4)));
        glVertexAttribDivisor(4 + column, 1);
    }
    for (GLuint column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(8 + column);
        glVertexAttribPointer(8 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset + offsetof(GpuInstance, normalMatrix) + column * sizeof(glm::vec3)));
        glVertexAttribDivisor(8 + column, 1);
    }
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset + offsetof(GpuInstance, color)));
    glVertexAttribDivisor(11, 1);
}

const GlRenderer::GpuMesh& GlRenderer::Upload(const Mesh& mesh) {
    auto [it, created] = meshes_.try_emplace(mesh.id());
    GpuMesh& gpu = it->second;
    gpu.lastUsedFrame = frameCount_;
    if (created) {
        MakeVertexArray(gpu.vertexArray, gpu.vertexBuffer, gpu.indexBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
        BindInstanceAttributes(instanceBuffer_);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }
    if (created || gpu.version != mesh.version()) {
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        // Meshes that changed after their first upload are rebuilt every frame (trails, particles).
        const GLenum usage = created ? GL_STATIC_DRAW : GL_STREAM_DRAW;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
                     mesh.vertices().data(), usage);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                     mesh.indices().data(), usage);
        gpu.indexCount = static_cast<GLsizei>(mesh.indices().size());
        gpu.version = mesh.version();
    }
    return gpu;
}

template <class Store>
unsigned GlRenderer::UploadTexture(std::uint64_t key, std::uint32_t version, Store store) {
    auto [it, created] = textures_.try_emplace(key);
    GpuTexture& gpu = it->second;
    gpu.lastUsedFrame = frameCount_;
    if (created) {
        glGenTextures(1, &gpu.name);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    if (created || gpu.version != version) {
        store();
        gpu.version = version;
    }
    return gpu.name;
}

unsigned GlRenderer::Upload(const Texture& texture) {
    return UploadTexture(texture.id(), texture.version(), [&] {
        // Images are stored from the top row; GL samples v = 0 at the bottom.
        Image flipped = texture.image();
        flipped.FlipVertically();
        StoreRgba(texture.width(), texture.height(), flipped.bytes().data(),
                  texture.smooth() ? GL_LINEAR : GL_NEAREST);
    });
}

unsigned GlRenderer::Upload(const UiTexture& texture) {
    // Kept beside the scene's textures; the two id counters are separate, so the key is marked.
    const std::uint64_t key = texture.id() | (std::uint64_t{1} << 63);
    return UploadTexture(key, texture.version(), [&] {
        // Rows stay from the top: 2D layers address their pictures with v growing downward.
        StoreRgba(texture.width(), texture.height(), texture.pixels().data(), GL_LINEAR);
    });
}

void GlRenderer::EvictUnused() {
    std::erase_if(meshes_, [&](const auto& entry) {
        const GpuMesh& mesh = entry.second;
        if (frameCount_ - mesh.lastUsedFrame <= kEvictAfterFrames) {
            return false;
        }
        mesh.Release();
        return true;
    });
    std::erase_if(textures_, [&](const auto& entry) {
        if (frameCount_ - entry.second.lastUsedFrame <= kEvictAfterFrames) {
            return false;
        }
        entry.second.Release();
        return true;
    });
}

// [SECTION] Frame

void GlRenderer::DrawBackground(const RenderFrame& frame) {
    width_ = frame.camera.pixelWidth;
    height_ = frame.camera.pixelHeight;
    sceneTarget_->Begin(width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(programs_->background);
    glUniform4fv(programs_->top, 1, glm::value_ptr(frame.background.top.ToVec4()));
    glUniform4fv(programs_->bottom, 1, glm::value_ptr(frame.background.bottom.ToVec4()));
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::WaitIdle() { glFinish(); }

void GlRenderer::RenderBackgroundOnly(const RenderFrame& frame) {
    DrawBackground(frame);
    sceneTarget_->Resolve();
    ++frameCount_;
}

void GlRenderer::DrawItems(const RenderFrame& frame) {
    const glm::mat4 view = frame.camera.viewMatrix();
    const glm::mat4 viewProjection = frame.camera.projectionMatrix() * view;
    const glm::vec3 toLight = -glm::normalize(frame.lighting.direction);
    const glm::vec3 lightColor = glm::vec3(frame.lighting.color.ToVec4()) * frame.lighting.intensity;
    const glm::vec3 ambient(frame.lighting.ambient.ToVec4());
    for (const SurfaceProgram* program : {&programs_->plain, &programs_->textured}) {
        glUseProgram(program->program);
        glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(program->toLight, 1, glm::value_ptr(toLight));
        glUniform3fv(program->lightColor, 1, glm::value_ptr(lightColor));
        glUniform3fv(program->ambient, 1, glm::value_ptr(ambient));
        glUniform1i(program->texture, 0);
    }
    glActiveTexture(GL_TEXTURE0);

    std::vector<const DrawItem*> opaque;
    std::vector<std::pair<float, const DrawItem*>> blended;
    for (const DrawItem& item : frame.items) {
        if (item.mesh == nullptr || item.material == nullptr || item.mesh->indices().empty()) {
            continue;
        }
        if (item.material->transparent()) {
            // The middle of the mesh, not its origin: fragments of one pad share an origin.
            const glm::vec4 centre = item.model * glm::vec4(item.mesh->bounds().center(), 1.0f);
            const float depth = (view * centre).z;  // eye space looks along -Z
            blended.emplace_back(depth, &item);
        } else {
            opaque.push_back(&item);
        }
    }
    // Opaque order does not change the picture: group the runs that can share a call.
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem* a, const DrawItem* b) {
        return std::make_tuple(a->material->texture().get(), a->mesh->id(), a->material->doubleSided()) <
               std::make_tuple(b->material->texture().get(), b->mesh->id(), b->material->doubleSided());
    });
    // Far to near, so nearer glass is blended over what lies behind it.
    std::stable_sort(blended.begin(), blended.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // Meshes wind counter-clockwise about their normals; the eye-space mirror of the view
    // (forward +Z in the world, -Z in GL) turns that clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    // Opaque items, then the blended ones far to near; every placement goes up in one buffer.
    std::vector<const DrawItem*> order = std::move(opaque);
    const std::size_t opaqueCount = order.size();
    for (const auto& [depth, item] : blended) {
        order.push_back(item);
    }
    instances_.clear();
    for (const DrawItem* item : order) {
        instances_.push_back({item->model, glm::transpose(glm::inverse(glm::mat3(item->model))),
                              item->material->color().ToVec4()});
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(GlRenderer::GpuInstance)), instances_.data(),
                 GL_STREAM_DRAW);

    const SurfaceProgram* current = nullptr;
    drawCalls_ = 0;
    // Draws order[begin, end), one batch, in one call.
    auto draw = [&](std::size_t begin, std::size_t end) {
        const DrawItem& first = *order[begin];
        const Material& material = *first.material;
        if (material.doubleSided()) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        const SurfaceProgram& p = material.texture() ? programs_->textured : programs_->plain;
        if (&p != current) {
            glUseProgram(p.program);
            current = &p;
        }
        glUniform1i(p.lit, material.shading() == Shading::Lit ? 1 : 0);
        if (material.texture()) {
            Upload(*material.texture());
        }
        const GpuMesh& gpu = Upload(*first.mesh);
        glBindVertexArray(gpu.vertexArray);
        const auto count = static_cast<GLsizei>(end - begin);
        ++drawCalls_;
        if (baseInstance_) {
            GlApi::DrawElementsInstancedBaseInstance(gpu.indexCount, count, static_cast<GLuint>(begin));
        } else {
            BindInstanceAttributes(instanceBuffer_, begin * sizeof(GlRenderer::GpuInstance));
            glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, count);
        }
    };
    // Draws order[from, to), joining neighbours of one batch; `before` sets the state of each
    // batch's first item.
    auto drawAll = [&](std::size_t from, std::size_t to, auto before) {
        for (std::size_t begin = from; begin < to;) {
            std::size_t end = begin + 1;
            while (end < to && SameBatch(*order[begin], *order[end])) {
                ++end;
            }
            before(*order[begin]);
            draw(begin, end);
            begin = end;
        }
    };

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawAll(0, opaqueCount, [](const DrawItem&) {});
    glEnable(GL_BLEND);
    drawAll(opaqueCount, order.size(), [](const DrawItem& item) {
        const BlendMode blend = item.material->blend();
        if (blend == BlendMode::Additive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        // A fading solid (an opaque material below full alpha) writes depth: one point per
        // object cannot order overlapping shards, and where the sort is wrong the nearer one
        // now hides the farther one instead of being painted over by it.
        glDepthMask(blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
    });
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlRenderer::DrawOverlay(const DrawList2D& list) {
    if (list.empty()) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(programs_->overlay);
    glUniform2f(programs_->screen, static_cast<float>(width_), static_cast<float>(height_));
    glUniform1i(programs_->overlayTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(overlayArray_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(Vertex2D)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    for (const DrawCommand2D& command : list.commands()) {
        if (command.indexCount == 0) {
            continue;
        }
        // Clip rectangles are left, top, right, bottom from the top left; GL counts from the bottom.
        const float left = std::clamp(command.clipRect.x, 0.0f, static_cast<float>(width_));
        const float top = std::clamp(command.clipRect.y, 0.0f, static_cast<float>(height_));
        const float right = std::clamp(command.clipRect.z, left, static_cast<float>(width_));
        const float bottom = std::clamp(command.clipRect.w, top, static_cast<float>(height_));
        glScissor(static_cast<GLint>(left), static_cast<GLint>(static_cast<float>(height_) - bottom),
                  static_cast<GLsizei>(right - left), static_cast<GLsizei>(bottom - top));
        if (command.texture != nullptr) {
            Upload(*command.texture);
        } else {
            glBindTexture(GL_TEXTURE_2D, whiteTexture_);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(command.indexOffset) * sizeof(std::uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlRenderer::Render(const RenderFrame& frame) {
    DrawBackground(frame);
    DrawItems(frame);
    sceneTarget_->Resolve();
    for (const DrawList2D* overlay : frame.overlays) {
        if (overlay != nullptr) {
            DrawOverlay(*overlay);
        }
    }
    ++frameCount_;
    if (frameCount_ % kEvictAfterFrames == 0) {
        EvictUnused();
    }
}

int GlRenderer::sceneSamples() const { return sceneTarget_->samples(); }

void GlRenderer::baseInstanceDraws_set(bool on) { baseInstance_ = on && GlApi::HasBaseInstance(); }

Image GlRenderer::ReadPixels() {
    if (width_ <= 0 || height_ <= 0) {
        throw std::logic_error("nothing was rendered yet");
    }
    Image image(width_, height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.bytes().data());
    image.FlipVertically();
    // The window's alpha channel is not part of the picture.
    for (std::size_t i = 3; i < image.bytes().size(); i += 4) {
        image.bytes()[i] = 255;
    }
    return image;
}

}  // namespace Engine
