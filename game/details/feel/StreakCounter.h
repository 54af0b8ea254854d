// The pass-streak badge beside the floating score: "x3" pops in where the score text rises,
// climbs with it and fades. A few labels made once from a text template and reused. Start with
// `Show(streak)` for a pass and `Tick(dt)` every frame.
#pragma once

#include <glm/vec3.hpp>

#include <array>

#include "engine/core/WeakRef.h"

namespace Engine {
class Camera;
class GameObject;
class Scene;
class Template;
class Transform;
class UIText;
}  // namespace Engine

namespace Main::Game::Details {

class StreakCounter {
public:
    static constexpr float kSeconds = 0.7f;  ///< a badge's life, as long as the score text's
    /// Viewport point of the floating score; the badge stands up and to its right.
    StreakCounter(Engine::Scene& scene, Engine::Transform* canvas, const Engine::Template& label,
                  const glm::vec3& scoreViewPoint, Engine::WeakRef<Engine::Camera> camera);

    void Show(int streak);
    void Tick(float dt);
    /// The text of the newest badge, "" before any.
    const char* newest() const;

private:
    struct Badge {
        Engine::WeakRef<Engine::GameObject> object;
        Engine::UIText* text = nullptr;
        float age = kSeconds;
        glm::vec3 at{0.0f};
    };

    std::array<Badge, 3> badges_;
    glm::vec3 scoreViewPoint_;
    Engine::WeakRef<Engine::Camera> camera_;
    int next_ = 0;
    int newest_ = -1;
};

}  // namespace Main::Game::Details
