// Where `GlRenderer` draws the 3-D scene before the 2-D layers go over it: straight into the
// window's framebuffer with one sample per pixel, or into a multisampled framebuffer of its own
// that is resolved into the window's afterwards.
//   GlSceneTarget target(4);
//   target.Begin(width, height);   // draw the scene
//   target.Resolve();              // then the layers, into the window's framebuffer
#pragma once

namespace Engine {

class GlSceneTarget {
public:
    /// `samples` at least 1.
    explicit GlSceneTarget(int samples);
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    /// Binds the scene's framebuffer for a window of `width` x `height` pixels and sets the
    /// viewport to it; its buffers are made again when the size changed. Where the driver gives
    /// no such framebuffer, a warning says so and the scene is drawn with one sample from then on.
    void Begin(int width, int height);
    /// Copies the scene into the window's framebuffer (nothing when it was drawn there) and
    /// leaves that bound.
    void Resolve();

    int samples() const { return samples_; }

private:
    void Release();
    /// Makes the buffers, or falls back to one sample when the driver refuses them.
    void Make(int width, int height);

    int samples_ = 1;
    int width_ = 0;
    int height_ = 0;
    unsigned framebuffer_ = 0;        // multisampled, when more than one sample is asked
    unsigned renderbuffers_[2] = {};  // its colour and depth
};

}  // namespace Engine
