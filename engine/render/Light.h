// The scene's directional light: it shines along its node's forward axis; also carries the
// ambient light. Start with `AddComponent<Light>()` on a turned node; a scene without one gets
// the default `Lighting`.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

class Light final : public Behaviour {
public:
    Light() = default;
    Light(const Light&) = default;

    const Color& color() const { return color_; }
    void color_set(const Color& value) { color_ = value; }
    float intensity() const { return intensity_; }
    void intensity_set(float value) { intensity_ = value; }
    const Color& ambient() const { return ambient_; }
    void ambient_set(const Color& value) { ambient_ = value; }

    /// The light as the renderer takes it, its direction from the node.
    Lighting lighting() const;

private:
    Color color_ = Lighting{}.color;
    float intensity_ = Lighting{}.intensity;
    Color ambient_ = Lighting{}.ambient;
};

}  // namespace Engine
