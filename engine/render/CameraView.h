// A camera as plain numbers: placement, projection and pixel size, with the matrices and the
// conversions between world, viewport and screen points. Start with the conversions; the
// `Camera` component fills one from its node each frame.
//
// Screen points are pixels with the origin at the bottom left; viewport points are fractions of
// the screen (0..1 both ways). In both, z is the distance in front of the camera along its
// forward axis, in world units. Forward is the node's +Z, up its +Y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Vertical field of view, degrees (perspective only).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    /// Half the visible height in world units (orthographic only).
    float orthographicSize = 5.0f;
    int pixelWidth = 720;
    int pixelHeight = 1280;

    float aspect() const { return static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight); }
    glm::vec3 forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
    /// World to GL eye space (which looks along -Z).
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    /// From the near plane through the screen point.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

private:
    /// Half extents of the view at distance 1 (perspective) or in total (orthographic).
    glm::vec2 HalfExtent() const;
};

}  // namespace Engine
