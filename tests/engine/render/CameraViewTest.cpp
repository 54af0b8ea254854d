/*
 * Checks how CameraView converts points between world, viewport and screen space, and that its
 * matrices and rays agree with those conversions. Viewport points run from 0 to 1 and screen
 * points from 0 to the pixel size, both from the bottom left corner, with z as the depth in front
 * of the camera. Most tests use one tilted portrait camera, so that mixed-up axes, or width taken
 * for height, would show.
 */
#include "engine/render/CameraView.h"

#include <gtest/gtest.h>

namespace {

using Engine::CameraView;

// The tolerance is absolute and the same for each component, so for screen points it is in pixels
// for x and y but in world units for z.
void ExpectVecNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

CameraView Pitched() {
    CameraView camera;
    camera.position = {1.0f, 6.0f, -8.0f};
    // A turn of 30 degrees about +X takes the forward axis from (0, 0, 1) to (0, -0.5, 0.87), so
    // this camera looks down.
    camera.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    camera.fieldOfView = 50.0f;
    camera.pixelWidth = 1080;
    camera.pixelHeight = 1920;
    return camera;
}

TEST(CameraView, PointAheadIsInTheMiddleOfTheScreen) {
    const CameraView camera = Pitched();
    const glm::vec3 ahead = camera.position + camera.forward() * 7.0f;
    ExpectVecNear(camera.WorldToViewportPoint(ahead), {0.5f, 0.5f, 7.0f});
    // Half of 1080 by 1920; the z of 7 is the distance that was travelled along the forward axis.
    ExpectVecNear(camera.WorldToScreenPoint(ahead), {540.0f, 960.0f, 7.0f});
}

TEST(CameraView, RightAndUpOfTheCameraAreRightAndUpOnScreen) {
    CameraView camera;  // at the origin looking along +Z
    const glm::vec3 viewport = camera.WorldToViewportPoint({1.0f, 1.0f, 10.0f});
    EXPECT_GT(viewport.x, 0.5f);
    EXPECT_GT(viewport.y, 0.5f);
    // The top edge of the view at distance d is d * tan(fov / 2) above the axis.
    const float top = 10.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    // The field of view is the vertical angle, so this height lands exactly on the upper edge,
    // viewport y = 1.
    EXPECT_NEAR(camera.WorldToViewportPoint({0.0f, top, 10.0f}).y, 1.0f, 1e-5f);
}

TEST(CameraView, ConversionsRoundTrip) {
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        CameraView camera = Pitched();
        camera.orthographic = orthographic;
        // Two opposite corners and a point inside, each at its own depth. The depths are above
        // zero because at zero a perspective camera maps the whole screen to one point, from which
        // there is no way back.
        for (const glm::vec3 screen : {glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(1080.0f, 1920.0f, 12.0f),
                                       glm::vec3(200.0f, 1500.0f, 0.5f)}) {
            ExpectVecNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen, 5e-3f);
        }
        const glm::vec3 viewport(0.25f, 0.75f, 4.0f);
        ExpectVecNear(camera.ScreenToViewportPoint(camera.ViewportToScreenPoint(viewport)), viewport);
    }
}

TEST(CameraView, DepthZeroMapsToTheCameraForPerspectiveOnly) {
    CameraView camera = Pitched();
    // In perspective the sideways offset grows with depth, so at depth 0 the screen point does not
    // matter.
    ExpectVecNear(camera.ScreenToWorldPoint({100.0f, 300.0f, 0.0f}), camera.position);
    // Orthographic: the bottom left corner is half the visible height below the camera and half
    // the visible width to its left.
    CameraView straight;
    straight.orthographic = true;
    straight.orthographicSize = 5.0f;
    straight.pixelWidth = 1080;
    straight.pixelHeight = 1920;
    // orthographicSize is half the visible height. Half the width follows from the aspect ratio: 5
    // * 1080 / 1920 = 2.8125, which gives (-2.8125, -5, 0).
    ExpectVecNear(straight.ScreenToWorldPoint({0.0f, 0.0f, 0.0f}), {-5.0f * 1080.0f / 1920.0f, -5.0f, 0.0f});
}

TEST(CameraView, ProjectionAgreesWithTheConversions) {
    const CameraView camera = Pitched();
    const glm::vec3 world(2.0f, 1.0f, 3.0f);
    const glm::vec4 clip = camera.projectionMatrix() * camera.viewMatrix() * glm::vec4(world, 1.0f);
    // Dividing by w gives coordinates from -1 to 1; times 0.5 plus 0.5 brings them to the
    // viewport's 0 to 1.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec3 viewport = camera.WorldToViewportPoint(world);
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
}

TEST(CameraView, RayGoesThroughTheScreenPoint) {
    const CameraView camera = Pitched();
    const Engine::Ray ray = camera.ScreenPointToRay({300.0f, 700.0f});
    // The distance is free: points along a ray from a perspective camera fall on the same pixel.
    const glm::vec3 along = ray.origin + ray.direction * 20.0f;
    const glm::vec3 screen = camera.WorldToScreenPoint(along);
    EXPECT_NEAR(screen.x, 300.0f, 0.05f);
    EXPECT_NEAR(screen.y, 700.0f, 0.05f);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
}

}  // namespace
