// A ribbon behind a moving object: it keeps the positions of the last `time` seconds and draws
// them as a strip facing the camera, narrowing and fading toward the tail. Start with
// `AddComponent<TrailRenderer>()`, then `time_set`, `startWidth_set`, `material_set`.
#pragma once

#include <deque>
#include <vector>
#include <optional>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class TrailRenderer final : public Renderer {
public:
    TrailRenderer();
    /// A copy has the same settings and an empty trail.
    TrailRenderer(const TrailRenderer& other);

    /// Seconds a point of the trail lives; std::invalid_argument ("time") when negative.
    float time() const { return time_; }
    void time_set(float seconds);
    float startWidth() const { return startWidth_; }
    void startWidth_set(float value) { startWidth_ = value; }
    float endWidth() const { return endWidth_; }
    void endWidth_set(float value) { endWidth_ = value; }
    /// Colour at the head and at the tail, multiplied with the material colour.
    const Color& startColor() const { return startColor_; }
    void startColor_set(const Color& value) { startColor_ = value; }
    const Color& endColor() const { return endColor_; }
    void endColor_set(const Color& value) { endColor_ = value; }
    /// Distance the object must move before a new point is laid, world units.
    float minVertexDistance() const { return minVertexDistance_; }
    void minVertexDistance_set(float value) { minVertexDistance_ = value; }
    /// While false no new points are laid; the old ones still age away.
    bool emitting() const { return emitting_; }
    void emitting_set(bool value) { emitting_ = value; }

    /// Points currently in the trail, oldest first.
    int positionCount() const { return static_cast<int>(points_.size()); }
    glm::vec3 GetPosition(int index) const;
    /// Removes every point (after a jump, so no streak crosses the screen).
    void Clear();

    void CollectDrawItems(const CameraView& camera, std::vector<DrawItem>& out) override;

protected:
    void LateUpdate() override;

private:
    struct Point {
        glm::vec3 position;
        double time;
    };
    void DropExpired(double now);

    float time_ = 0.5f;
    float startWidth_ = 0.3f;
    float endWidth_ = 0.0f;
    Color startColor_ = Color::White();
    Color endColor_ = Color(1.0f, 1.0f, 1.0f, 0.0f);
    float minVertexDistance_ = 0.05f;
    bool emitting_ = true;
    std::deque<Point> points_;
    std::optional<glm::vec3> lastLaid_;  // a resting object lays no new point once its trail aged away
    Mesh mesh_;
    // Rebuilt every frame into storage kept from the frames before.
    std::vector<Point> drawnPoints_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace Engine
