// The OpenGL the renderer is built against: 3.3 core through epoxy on the desktop, OpenGL ES 3.0
// (WebGL 2) in the browser. Everything that differs between the two lives here; start with
// `kShaderPrelude`, the first lines of every shader.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Engine::GlApi {

#ifdef __EMSCRIPTEN__
/// GLSL ES 3.00 from the same sources: its version line and the precisions desktop GLSL implies.
inline constexpr const char* kShaderPrelude = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
inline constexpr const char* kContextName = "OpenGL ES 3.0";
/// WebGL 2 is OpenGL ES 3.0, which a WebGL 2 context always is.
inline int ContextVersion() { return 30; }
inline constexpr int kLeastVersion = 30;
/// WebGL 2 has no base-instance draws: instance attributes are rebound per batch instead.
inline bool HasBaseInstance() { return false; }
inline void DrawElementsInstancedBaseInstance(GLsizei, GLsizei, GLuint) {}
#else
inline constexpr const char* kShaderPrelude = "#version 330 core\n";
inline constexpr const char* kContextName = "OpenGL 3.3 core";
/// The context's version as major * 10 + minor.
inline int ContextVersion() { return epoxy_gl_version(); }
inline constexpr int kLeastVersion = 33;
inline bool HasBaseInstance() { return epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance"); }
/// Triangles of `indexCount` 32-bit indices, `instances` times from instance `baseInstance` on.
inline void DrawElementsInstancedBaseInstance(GLsizei indexCount, GLsizei instances, GLuint baseInstance) {
    glDrawElementsInstancedBaseInstance(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, instances, baseInstance);
}
#endif

}  // namespace Engine::GlApi
