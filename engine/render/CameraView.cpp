/*
 * Converts points between world, viewport and screen, and builds the matching GL matrices. World
 * and viewport conversions share HalfExtent and undo each other; the screen versions add only the
 * scaling by pixel size.
 */
#include "engine/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace Engine {

// At 60 degrees and 720 by 1280 pixels the half height is tan(30°) = 0.577 and the half width
// 0.577 * 0.5625 = 0.325.
glm::vec2 CameraView::HalfExtent() const {
    const float halfHeight =
        orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

glm::mat4 CameraView::viewMatrix() const {
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    // The camera looks along +Z but GL eye space along -Z, so z is flipped last: a point 3 units
    // ahead ends at z = -3.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 CameraView::projectionMatrix() const {
    if (orthographic) {
        const glm::vec2 half = HalfExtent();
        return glm::ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 CameraView::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 local = glm::inverse(rotation) * (world - position);
    glm::vec2 ndc = glm::vec2(local) / HalfExtent();
    // The perspective extents hold at distance 1 and grow with depth, hence the division; an
    // orthographic view is equally wide at every depth.
    if (!orthographic) {
        ndc /= local.z;
    }
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

glm::vec3 CameraView::ViewportToWorldPoint(const glm::vec3& viewport) const {
    // Maps 0..1 to -1..1, so 0.75 becomes 0.5, halfway from the centre to the edge.
    const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    glm::vec2 planar = ndc * HalfExtent();
    if (!orthographic) {
        planar *= viewport.z;
    }
    return position + rotation * glm::vec3(planar, viewport.z);
}

glm::vec3 CameraView::ScreenToViewportPoint(const glm::vec3& screen) const {
    return {screen.x / pixelWidth, screen.y / pixelHeight, screen.z};
}

glm::vec3 CameraView::ViewportToScreenPoint(const glm::vec3& viewport) const {
    return {viewport.x * pixelWidth, viewport.y * pixelHeight, viewport.z};
}

glm::vec3 CameraView::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 CameraView::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray CameraView::ScreenPointToRay(const glm::vec2& screen) const {
    // The near distance as z puts the ray's origin on the near plane.
    const glm::vec3 viewport = ScreenToViewportPoint(glm::vec3(screen, nearClipPlane));
    const glm::vec3 origin = ViewportToWorldPoint(viewport);
    if (orthographic) {
        return {origin, forward()};
    }
    // Perspective rays fan out from the camera's position. This needs a near distance other than
    // 0, or the origin would coincide with the position and leave no direction.
    return {origin, glm::normalize(origin - position)};
}

}  // namespace Engine
