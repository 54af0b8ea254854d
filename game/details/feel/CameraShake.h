// A light shake of the main camera, added after every other late update and taken off at the
// start of the next frame, so the camera's own easing never sees it. Start with `Kick(strength,
// seconds)`; `ReducedMotionOption` turns it off.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/FrameHook.h"
#include "engine/core/WeakRef.h"

namespace Engine {
class Camera;
class GameObject;
class Runtime;
}  // namespace Engine

namespace Main::Game::Details {

class CameraShake {
public:
    /// Shakes `camera` (the scene's main camera, looked up once: the lookup allocates).
    CameraShake(Engine::Runtime& runtime, Engine::WeakRef<Engine::Camera> camera);

    /// Shakes by up to `strength` world units, fading out over `seconds`; a stronger shake
    /// replaces a weaker one that still runs. Nothing while the option is off.
    void Kick(float strength, float seconds);
    /// The offset put on the camera this frame (zero when still).
    const glm::vec3& offset() const { return offset_; }

private:
    void Apply();
    void TakeOff();

    Engine::Runtime& runtime_;
    Engine::WeakRef<Engine::Camera> camera_;
    Engine::WeakRef<Engine::GameObject> shaken_;  ///< the camera carrying the offset
    glm::vec3 offset_{0.0f};
    float strength_ = 0;
    float seconds_ = 0;
    float left_ = 0;
    Engine::FrameHook apply_;
    Engine::FrameHook takeOff_;
};

}  // namespace Main::Game::Details
