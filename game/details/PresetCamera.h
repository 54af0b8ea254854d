// The game camera: a list of presets (field of view, pitch, distance, offset, follow rate),
// one applied at a time, easing every frame toward a point behind and above the target the
// game world offers. Start with `ChangeCamera(index)` and `ApplyPosition()`.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/di/IInjectable.h"
#include "engine/render/Camera.h"
#include "game/ICameraHelper.h"

namespace Main::Game::Details {

class PresetCamera final : public Engine::Behaviour, public Engine::IInjectable {
public:
    struct CameraPreset {
        std::string name;
        float fov = 0;       ///< degrees
        float angle = 0;     ///< pitch, degrees: looks down at the target
        float distance = 0;  ///< from the target point
        glm::vec2 offset{0.0f};
        float speed = 5;     ///< fraction of the remaining way covered per second
    };
    struct Config {
        std::vector<CameraPreset> presets;
    };

    PresetCamera() = default;
    PresetCamera(const PresetCamera& other) : Behaviour(other), config(other.config) {}

    void Inject(Engine::Container& container) override;
    /// Nothing for an index past the last preset.
    void ChangeCamera(int index);
    void ChangeCameraMax() { ChangeCamera(static_cast<int>(config.presets.size()) - 1); }
    /// Jumps to the place behind the target at once.
    void ApplyPosition();
    /// Where the camera stands for the current target.
    glm::vec3 ComputePosition() const;

    Config config;
    int currentCamera = 0;
    float userDistance = 0;
    float userAngle = 0;
    float userSpeed = 5;
    glm::vec3 userOffset{0.0f};

protected:
    void Start() override { ChangeCamera(0); }
    void LateUpdate() override;

private:
    Engine::Camera* camera();

    std::shared_ptr<ICameraHelper> helper_;
    Engine::Camera* camera_ = nullptr;
};

}  // namespace Main::Game::Details
