// The pass-streak badge over the floating score: "x3" pops in above the newest score text, in
// the same column of the floating-text lane, climbs with it and fades. One label per column,
// made once from a text template and reused. Start with `Show(streak)` for a pass (after its
// score text was made) and `Tick(dt)` every frame.
#pragma once

#include <glm/vec3.hpp>

#include <array>

#include "engine/core/WeakRef.h"
#include "game/details/FloatingTextLane.h"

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
    /// Canvas units from the score text's start up to the badge's centre: clear of the score's
    /// own glyphs at their largest.
    static constexpr float kAboveScore = 95.0f;
    /// `scoreViewPoint`: the viewport point the lane of floating scores is centred on.
    StreakCounter(Engine::Scene& scene, Engine::Transform* canvas, const Engine::Template& label,
                  const glm::vec3& scoreViewPoint, const FloatingTextLane& lane,
                  Engine::WeakRef<Engine::Camera> camera);

    void Show(int streak);
    /// Animates the badges; one whose score text gave its column to a newer one goes with it.
    void Tick(float dt);
    /// The text of the newest badge, "" before any.
    const char* newest() const;

private:
    struct Badge {
        Engine::WeakRef<Engine::GameObject> object;
        Engine::UIText* text = nullptr;
        float age = kSeconds;
        glm::vec3 at{0.0f};
        long long claim = -1;  ///< the lane's claim of the score text it stands over
    };

    std::array<Badge, FloatingTextLane::kColumns> badges_;
    glm::vec3 scoreViewPoint_;
    const FloatingTextLane& lane_;
    Engine::WeakRef<Engine::Camera> camera_;
    int newest_ = -1;
};

}  // namespace Main::Game::Details
