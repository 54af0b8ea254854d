// The perspective (or orthographic) camera of a scene: projection settings here, position and
// rotation from its node, pixel size from the screen. Start with `Camera::main(scene)` and the
// conversions; screen points are pixels from the bottom left, viewport points 0..1, and z the
// distance in front of the camera.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

class Scene;

class Camera final : public Behaviour {
public:
    /// Tag that marks the main camera.
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera() = default;
    Camera(const Camera&) = default;

    /// The first enabled camera on an active object tagged "MainCamera", else the first enabled
    /// camera at all; nullptr when the scene has none.
    static Camera* main(const Scene& scene);
    /// The same in the scene of the running engine.
    static Camera* main();

    /// Vertical field of view in degrees; std::invalid_argument ("fieldOfView") outside (0, 180).
    float fieldOfView() const { return fieldOfView_; }
    void fieldOfView_set(float degrees);
    float nearClipPlane() const { return near_; }
    void nearClipPlane_set(float value) { near_ = value; }
    float farClipPlane() const { return far_; }
    void farClipPlane_set(float value) { far_ = value; }
    bool orthographic() const { return orthographic_; }
    void orthographic_set(bool value) { orthographic_ = value; }
    /// Half the visible height in world units, when orthographic.
    float orthographicSize() const { return orthographicSize_; }
    void orthographicSize_set(float value) { orthographicSize_ = value; }
    /// What is drawn behind everything.
    const Background& background() const { return background_; }
    void background_set(const Background& value) { background_ = value; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

    /// The camera as it stands now.
    CameraView view() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const { return view().WorldToScreenPoint(world); }
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const { return view().ScreenToWorldPoint(screen); }
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const { return view().WorldToViewportPoint(world); }
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const { return view().ViewportToWorldPoint(viewport); }
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const { return view().ScreenToViewportPoint(screen); }
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const { return view().ViewportToScreenPoint(viewport); }
    Ray ScreenPointToRay(const glm::vec2& screen) const { return view().ScreenPointToRay(screen); }

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    Background background_;
};

}  // namespace Engine
