/*
 * Centres the sprite on an orthographic camera and stretches it to fill the view. The screen size
 * is polled in LateUpdate, and position and scale are worked out again only when it differs from
 * the size last seen.
 */
#include "framework/components/BackgroundSprite.h"

#include "engine/window/Screen.h"

namespace Quor::Components {

void BackgroundSprite::Awake() { renderer_ = GetComponent<Engine::SpriteRenderer>(); }

void BackgroundSprite::Start() {
    if (!toCamera_) {
        toCamera_ = Engine::Camera::main(scene());
    }
}

void BackgroundSprite::LateUpdate() {
    const auto width = static_cast<float>(Engine::Screen::width());
    const auto height = static_cast<float>(Engine::Screen::height());
    if (width != prevWidth_ || height != prevHeight_) {
        ApplySpriteScale();
        prevWidth_ = width;
        prevHeight_ = height;
    }
}

void BackgroundSprite::ApplySpriteScale() {
    Engine::Camera* camera = toCamera_.get();
    Engine::SpriteRenderer* sprite = renderer_.get();
    if (camera == nullptr || sprite == nullptr) {
        return;
    }
    const glm::vec3 centre = camera->transform().position();
    transform().position_set({centre.x, centre.y, 0.0f});
    // Back to scale one before measuring, so the factors below do not build on an earlier fit.
    transform().localScale_set(glm::vec3(1.0f));
    const glm::vec3 size = sprite->worldSize();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    const float s = camera->orthographicSize();
    const auto w = static_cast<float>(Engine::Screen::width());
    const auto h = static_cast<float>(Engine::Screen::height());
    // With orthographicSize 5, a 1920x1080 screen and a 4x5 sprite, the view is 17.78 by 10 units,
    // giving scales of about 4.44 and 2.
    transform().localScale_set({(2.0f * s / h) * w / size.x, 2.0f * s / size.y, 1.0f});
}

}  // namespace Quor::Components
