// Turns its object about its own vertical axis: back and forth by `degree` every `time`
// seconds, or, with `pingpong` off, steadily at `degree` degrees per second. A building block
// of pad templates that move by themselves. Start with the fields in the template.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"

namespace Main::Game::Details {

class PadRotator final : public Engine::Behaviour {
public:
    PadRotator() = default;
    PadRotator(const PadRotator& other) = default;

    bool pingpong = true;
    float degree = 30;  ///< [-180, 180]: swing width, or degrees per second
    float time = 1;     ///< seconds of one swing
    int tweenId = 0;
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};

    /// Back to the start rotation, then the swing again (after a value changed).
    void SetupTween();

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

}  // namespace Main::Game::Details
