#include "engine/render/Camera.h"

#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/window/Screen.h"

namespace Engine {

Camera* Camera::main(const Scene& scene) {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    scene.Index<Camera>().ForEach([&](Camera& camera) {
        if (!camera.enabled() || tagged != nullptr) {
            return;
        }
        if (camera.CompareTag(kMainCameraTag)) {
            tagged = &camera;
        } else if (first == nullptr) {
            first = &camera;
        }
    });
    return tagged != nullptr ? tagged : first;
}

Camera* Camera::main() { return main(Runtime::Current().scene()); }

void Camera::fieldOfView_set(float degrees) {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        throw std::invalid_argument("fieldOfView");
    }
    fieldOfView_ = degrees;
}

int Camera::pixelWidth() const { return Screen::width(); }

int Camera::pixelHeight() const { return Screen::height(); }

// A snapshot: later changes to the node or the screen do not reach a view already taken.
CameraView Camera::view() const {
    CameraView view;
    view.position = transform().position();
    view.rotation = transform().rotation();
    view.fieldOfView = fieldOfView_;
    view.nearClipPlane = near_;
    view.farClipPlane = far_;
    view.orthographic = orthographic_;
    view.orthographicSize = orthographicSize_;
    view.pixelWidth = pixelWidth();
    view.pixelHeight = pixelHeight();
    return view;
}

}  // namespace Engine
