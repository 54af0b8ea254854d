// Keeps the sprite of its object centred on an orthographic camera and stretched to cover
// exactly that camera's view, refitting whenever the screen size changes. Start with
// `AddComponent<BackgroundSprite>()` on an object with a `SpriteRenderer`; set `toCamera` or
// let it take the main camera.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Quor::Components {

class BackgroundSprite final : public Engine::Behaviour {
public:
    BackgroundSprite() = default;
    BackgroundSprite(const BackgroundSprite&) = default;

    Engine::Camera* toCamera() const { return toCamera_.get(); }
    void toCamera_set(Engine::Camera* camera) { toCamera_ = camera; }
    Engine::SpriteRenderer* renderer() const { return renderer_.get(); }
    /// Screen size at the last fit, pixels; 0 before the first.
    float prevWidth() const { return prevWidth_; }
    float prevHeight() const { return prevHeight_; }

    /// Fits now: centre on the camera (z = 0) and scale the sprite to the camera's view; the
    /// aspect ratio of the picture is not kept. Nothing without a camera or a sprite.
    void ApplySpriteScale();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    Engine::WeakRef<Engine::Camera> toCamera_;
    Engine::WeakRef<Engine::SpriteRenderer> renderer_;
    float prevHeight_ = 0.0f;
    float prevWidth_ = 0.0f;
};

}  // namespace Quor::Components
