// Splat marks in the ball's colour where it lands, each riding the pad it landed on and gone
// when that pad is (broken, or the level ends). A fixed pool of marks made once; when all are
// in use the oldest moves. Start with `Mark(pad, point, colour)` and `Tick()` every frame.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/render/Color.h"

namespace Engine {
class GameObject;
class Material;
class Scene;
class Transform;
}  // namespace Engine

namespace Main::Game::Details {

class HelixPad;

class SplatMarks {
public:
    static constexpr int kCount = 24;

    /// Makes the pool's marks, hidden, under `parent`.
    SplatMarks(Engine::Scene& scene, Engine::Transform* parent);

    /// A mark at world point `at` (on the pad's top), tinted `color`.
    void Mark(HelixPad& pad, const glm::vec3& at, const Engine::Color& color);
    /// Moves each mark with its pad; hides those whose pad is gone.
    void Tick();
    /// Marks shown now.
    int shown() const;

private:
    struct Splat {
        Engine::WeakRef<Engine::GameObject> object;
        Engine::WeakRef<HelixPad> pad;
        glm::vec3 local{0.0f};     ///< position in the pad's space
        glm::quat turn{1, 0, 0, 0};  ///< rotation in the pad's space
        bool used = false;
    };

    std::vector<Splat> splats_;
    std::shared_ptr<Engine::Material> material_;
    int next_ = 0;
};

}  // namespace Main::Game::Details
