#include "engine/backends/gl/GlSceneTarget.h"

#include <stdexcept>
#include <string>

#include "engine/backends/gl/GlApi.h"
#include "engine/log/Log.h"

namespace Engine {

GlSceneTarget::GlSceneTarget(int samples) : samples_(samples) {
    if (samples < 1) {
        throw std::invalid_argument("scene target of " + std::to_string(samples) + " samples");
    }
}

GlSceneTarget::~GlSceneTarget() { Release(); }

void GlSceneTarget::Release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(2, renderbuffers_);
    framebuffer_ = 0;
    renderbuffers_[0] = renderbuffers_[1] = 0;
}

void GlSceneTarget::Make(int width, int height) {
    Release();
    width_ = width;
    height_ = height;
    glGenRenderbuffers(2, renderbuffers_);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    const GLenum formats[2] = {GL_RGBA8, GL_DEPTH_COMPONENT24};
    const GLenum attachments[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
    for (int i = 0; i < 2; ++i) {
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[i]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, formats[i], width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachments[i], GL_RENDERBUFFER, renderbuffers_[i]);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        return;
    }
    // A driver that refuses the samples (or the size) still draws the game, only harder-edged.
    while (glGetError() != GL_NO_ERROR) {
    }
    Log::Warning("GlRenderer", "no framebuffer of {0}x{1} with {2} samples (status 0x{3:x}); the scene is drawn with one",
                 width, height, samples_, status);
    Release();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    samples_ = 1;
}

void GlSceneTarget::Begin(int width, int height) {
    if (samples_ > 1 && (width != width_ || height != height_ || framebuffer_ == 0)) {
        Make(width, height);
    }
    if (samples_ > 1) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }
    glViewport(0, 0, width, height);
}

void GlSceneTarget::Resolve() {
    if (samples_ > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

}  // namespace Engine
