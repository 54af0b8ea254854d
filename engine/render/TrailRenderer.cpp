#include "engine/render/TrailRenderer.h"

#include <stdexcept>
#include <string>

#include "engine/core/Time.h"

namespace Engine {
namespace {
std::shared_ptr<Material> TrailMaterial() {
    auto material = Material::Unlit(Color::White());
    material->blend_set(BlendMode::Transparent);
    material->doubleSided_set(true);
    return material;
}
}  // namespace

TrailRenderer::TrailRenderer() { material_set(TrailMaterial()); }

// The base copy shares the original's material; the points, the last laid position and the mesh
// start empty.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Renderer(other),
      time_(other.time_),
      startWidth_(other.startWidth_),
      endWidth_(other.endWidth_),
      startColor_(other.startColor_),
      endColor_(other.endColor_),
      minVertexDistance_(other.minVertexDistance_),
      emitting_(other.emitting_) {}

void TrailRenderer::time_set(float seconds) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds >= 0.0f)) {
        throw std::invalid_argument("time");
    }
    time_ = seconds;
}

glm::vec3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        throw std::out_of_range("trail position " + std::to_string(index) + " of " + std::to_string(positionCount()));
    }
    return points_[index].position;
}

void TrailRenderer::Clear() {
    points_.clear();
    // With no last position, the next LateUpdate that emits lays a point at once, even if the
    // object has not moved.
    lastLaid_.reset();
}

void TrailRenderer::DropExpired(double now) {
    // Points are stored in the order they were laid, so the loop can stop at the first one still
    // young enough.
    while (!points_.empty() && now - points_.front().time > time_) {
        points_.pop_front();
    }
}

void TrailRenderer::LateUpdate() {
    const double now = Component::time().timeAsDouble();
    DropExpired(now);
    if (!emitting_) {
        return;
    }
    const glm::vec3 position = transform().position();
    // Measured from the last laid point, not the last frame, so slow movement adds up: 0.02 per
    // frame against 0.05 lays a point every third frame.
    if (!lastLaid_ || glm::distance(*lastLaid_, position) >= minVertexDistance_) {
        points_.push_back({position, now});
        lastLaid_ = position;
    }
}

void TrailRenderer::CollectDrawItems(const CameraView& camera, std::vector<DrawItem>& out) {
    const double now = Component::time().timeAsDouble();
    std::vector<Point>& points = drawnPoints_;
    points.assign(points_.begin(), points_.end());
    if (emitting_ && !points.empty()) {
        // The head follows the object between laid points.
        points.push_back({transform().position(), now});
    }
    if (points.size() < 2 || !material() || time_ <= 0.0f) {
        return;
    }
    std::vector<Vertex>& vertices = vertices_;
    std::vector<std::uint32_t>& indices = indices_;
    vertices.clear();
    indices.clear();
    vertices.reserve(points.size() * 2);
    const glm::vec3 cameraRight = camera.rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 p = points[i].position;
        const glm::vec3 tangent = points[std::min(i + 1, points.size() - 1)].position - points[i == 0 ? 0 : i - 1].position;
        glm::vec3 side = glm::cross(tangent, camera.position - p);
        side = glm::dot(side, side) > 1e-12f ? glm::normalize(side) : cameraRight;
        // Age 0 at the head, 1 at the tail.
        const float age = glm::clamp(static_cast<float>((now - points[i].time) / time_), 0.0f, 1.0f);
        const float halfWidth = glm::mix(startWidth_, endWidth_, age) * 0.5f;
        const glm::vec4 color = Color::Lerp(startColor_, endColor_, age).ToVec4();
        const glm::vec3 normal = glm::normalize(camera.position - p + glm::vec3(0.0f, 1e-6f, 0.0f));
        const float u = static_cast<float>(i) / static_cast<float>(points.size() - 1);
        vertices.push_back(Vertex{p - side * halfWidth, normal, {u, 0.0f}, color});
        vertices.push_back(Vertex{p + side * halfWidth, normal, {u, 1.0f}, color});
        if (i > 0) {
            const auto a = static_cast<std::uint32_t>(2 * (i - 1));
            indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    mesh_.Swap(vertices, indices);  // the last frame's storage comes back for the next
    out.push_back(DrawItem{&mesh_, material().get(), glm::mat4(1.0f)});
}

}  // namespace Engine
