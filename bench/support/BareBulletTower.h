// A tower's bodies straight in Bullet, for benchmarks that set our engine beside Bullet alone:
// kinematic rings (each one compound of convex hulls) turned about the vertical axis every step,
// dynamic spheres, and dynamic bodies with no collider (flying fragments).
// Start with `BareBulletTower tower(30.0f); tower.AddRing(hulls, -4.0f); tower.AddBall(at, 0.3f);`
// then `tower.Step(2.0f, 1.0f / 60.0f)` once a frame.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <memory>
#include <vector>

class BareBulletTower {
public:
    /// An empty world pulling down with `gravity` (metres per second squared).
    explicit BareBulletTower(float gravity);
    ~BareBulletTower();
    BareBulletTower(const BareBulletTower&) = delete;
    BareBulletTower& operator=(const BareBulletTower&) = delete;

    /// A kinematic ring centred on the axis at `height`, turned by `rotation`; each hull is a
    /// list of points in the ring's frame.
    void AddRing(const std::vector<std::vector<glm::vec3>>& hulls, float height,
                 const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    /// A dynamic sphere of mass 1.
    void AddBall(const glm::vec3& at, float radius);
    /// Keeps `count` dynamic bodies with no collider (fragments), adding new ones at `at`
    /// flying outwards or removing the oldest.
    void KeepFlyers(std::size_t count, const glm::vec3& at);
    std::size_t flyers() const;

    /// Turns every ring `degrees` further about the vertical axis, then steps `seconds`.
    void Step(float degrees, float seconds);

private:
    struct World;
    std::unique_ptr<World> world_;
};
